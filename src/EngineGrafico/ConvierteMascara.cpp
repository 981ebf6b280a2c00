// Conversion of an old run-length mask into the delta format: every block of 8 rows is encoded
// both ways and the shorter kept (spans on a tie).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "EngineGrafico/MascaraGrafica.h"
#include "EngineGrafico/MascaraGraficaDelta.h"

namespace {

struct TTramo {
  int32_t ini, fin;
  bool izq, der;
  int32_t dIni, dFin;
};

// Cells of 8 pixels: a 2-bit code each (uniform cells), then 16 bytes per mixed cell.
std::vector<uint8_t> CodificaCeldas(const uint8_t* img, int32_t w, int32_t filas) {
  const int32_t celdas = (w >> 3) + 1;
  std::vector<uint8_t> codigos(size_t((celdas >> 2) + 1), 0), mixtas;
  for (int32_t c = 0; c < celdas; ++c) {
    const int32_t x0 = c * 8, x1 = std::min(x0 + 8, w);
    int32_t codigo = 0;
    if (x0 < x1) {
      codigo = img[x0];
      for (int32_t r = 0; r < filas && codigo != 3; ++r)
        for (int32_t x = x0; x < x1; ++x)
          if (img[r * w + x] != img[x0]) codigo = 3;
    }
    codigos[size_t((c + 1) >> 2)] |= uint8_t(codigo << (2 * ((c + 1) & 3)));
    if (codigo != 3) continue;
    uint8_t grupo[16] = {};
    for (int32_t r = 0; r < filas; ++r)
      for (int32_t k = 0; k < x1 - x0; ++k) grupo[2 * r + (k >> 2)] |= uint8_t((img[r * w + x0 + k] & 3) << (2 * (k & 3)));
    mixtas.insert(mixtas.end(), grupo, grupo + 16);
  }
  codigos.insert(codigos.end(), mixtas.begin(), mixtas.end());
  return codigos;
}

// The spans of one row (at most 7 collected); false when it has more than 6.
bool TramosFila(const uint8_t* fila, int32_t w, std::vector<TTramo>& out) {
  out.clear();
  for (int32_t x = 0; x < w;) {
    if (fila[x] == 0) {
      ++x;
      continue;
    }
    if (out.size() == 7) return false;
    TTramo t{x, 0, false, false, 0, 0};
    if (fila[x] == 1) t.izq = true, ++x;
    while (x < w && fila[x] == 2) ++x;
    if (x < w && fila[x] == 1) t.der = true, ++x;
    t.fin = x;
    out.push_back(t);
  }
  return out.size() <= 6;
}

void PonU32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

bool Completo(std::vector<uint8_t>& v, const TTramo& t) {
  if (t.dIni < -7 || t.dIni > 8 || t.dFin < -7 || t.dFin > 8) return false;
  PonU32(v, 1u | uint32_t(t.der) << 2 | uint32_t(t.izq) << 3 | uint32_t(t.dFin + 7) << 4 | uint32_t(t.dIni + 7) << 8 |
                uint32_t(t.fin) << 12 | uint32_t(t.ini) << 22);
  return true;
}

// The span encoding of a block; false when it cannot hold it.
bool CodificaTramos(const uint8_t* img, int32_t w, int32_t filas, std::vector<uint8_t>& out) {
  if (w >= 1024) return false;
  std::vector<std::vector<TTramo>> tramos;
  tramos.resize(size_t(filas));
  for (int32_t r = 0; r < filas; ++r)
    if (!TramosFila(img + r * w, w, tramos[size_t(r)])) return false;
  // A row's deltas lead to the next row when both have as many spans; the last row keeps the
  // deltas of the row above, so that it sends no change of them.
  for (int32_t r = 0; r + 1 < filas; ++r) {
    auto &a = tramos[size_t(r)], &b = tramos[size_t(r) + 1];
    if (a.size() != b.size()) continue;
    for (size_t f = 0; f < a.size(); ++f) a[f].dIni = b[f].ini - a[f].ini, a[f].dFin = b[f].fin - a[f].fin;
  }
  if (filas > 1 && tramos[size_t(filas) - 1].size() == tramos[size_t(filas) - 2].size())
    for (size_t f = 0; f < tramos[size_t(filas) - 1].size(); ++f) {
      tramos[size_t(filas) - 1][f].dIni = tramos[size_t(filas) - 2][f].dIni;
      tramos[size_t(filas) - 1][f].dFin = tramos[size_t(filas) - 2][f].dFin;
    }
  out.assign(1, 0);
  for (int32_t r = 0; r < filas; ++r) {
    const auto& cur = tramos[size_t(r)];
    std::vector<uint8_t> registro;
    if (r == 0 || cur.size() != tramos[size_t(r) - 1].size()) {
      registro.push_back(uint8_t(cur.size() * 2 + 1));
      for (const TTramo& t : cur)
        if (!Completo(registro, t)) return false;
    } else {
      const auto& prev = tramos[size_t(r) - 1];
      uint8_t cabeza = 0;
      std::vector<uint8_t> cuerpo;
      for (size_t f = 0; f < cur.size(); ++f) {
        const TTramo &t = cur[f], &p = prev[f];
        const int32_t ci = t.dIni - p.dIni, cf = t.dFin - p.dFin;
        if (std::abs(ci) > 1 || std::abs(cf) > 1 || std::abs(p.dIni) >= 8 || std::abs(p.dFin) >= 8) {
          if (!Completo(cuerpo, t)) return false;
        } else if (ci != 0 || cf != 0 || t.izq != p.izq || t.der != p.der) {
          cuerpo.push_back(uint8_t(uint32_t(t.der) << 2 | uint32_t(t.izq) << 3 | uint32_t(cf + 1) << 4 | uint32_t(ci + 1) << 6));
        } else {
          continue;
        }
        cabeza |= uint8_t(1u << (f + 1));
      }
      if (cabeza == 0) continue;
      registro.push_back(cabeza);
      registro.insert(registro.end(), cuerpo.begin(), cuerpo.end());
    }
    out[0] |= uint8_t(1u << r);
    out.insert(out.end(), registro.begin(), registro.end());
  }
  return true;
}

}  // namespace

constexpr uint64_t kMaxPixelesConversion = uint64_t(1) << 26;

bool ConvierteMascara(GEMascaraGrafica& a, GEMascaraGraficaDelta& d) {
  d.Libera();
  if (!a.EsValida() || a.w <= 0 || a.h <= 0) return false;
  const int32_t w = a.w, h = a.h;
  // The whole mask is drawn into one working image first: a rectangle no picture could have
  // (a damaged file) is refused rather than allocated.
  if (uint64_t(w) * uint64_t(h) > kMaxPixelesConversion) return false;
  std::vector<uint8_t> img;
  try {
    img.resize(size_t(w) * size_t(h));
  } catch (const std::bad_alloc&) {
    return false;
  }
  a.Prepara(0, a.GetRect());
  for (int32_t r = 0; r < h; ++r) a.DibujaFila(0, r, 0, w, img.data() + size_t(r) * size_t(w));
  std::vector<std::vector<uint8_t>> bloques;
  uint64_t total = 0;
  for (int32_t b = 0; b * 8 < h; ++b) {
    const int32_t filas = std::min(8, h - b * 8);
    const uint8_t* p = img.data() + size_t(b) * 8 * size_t(w);
    std::vector<uint8_t> celdas = CodificaCeldas(p, w, filas), tramos;
    const bool conTramos = CodificaTramos(p, w, filas, tramos);
    bloques.push_back(conTramos && tramos.size() <= celdas.size() ? std::move(tramos) : std::move(celdas));
    total += bloques.back().size();
  }
  if (total > UINT32_MAX || d.Reserva(a.GetRect(), uint32_t(total)) != 0) return false;
  uint8_t* datos = d.GetDatosPropios();
  uint8_t* payload = datos + GEMascaraGraficaDelta::TamTabla(h);
  uint32_t off = 0;
  for (size_t b = 0; b < bloques.size(); ++b) {
    for (int i = 0; i < 4; ++i) datos[4 * b + size_t(i)] = uint8_t(off >> (8 * i));
    std::memcpy(payload + off, bloques[b].data(), bloques[b].size());
    off += uint32_t(bloques[b].size());
  }
  return true;
}
