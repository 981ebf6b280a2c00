#pragma once
// Test support for the world's saved-game section: the saved-game references answered by the
// published world, a fixture world that can be saved (MUNDO_PRUEBA.MSB without the services whose
// records are not built yet) and loaded with its mission node, and byte edits of a section.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "ReferenciasMundo.h"
#include "Support/CapturaLog.h"

namespace grabacarga_prueba {

// A published world of MUNDO_PRUEBA.MSB, its mission node kept for loads.
struct MundoCargable {
  mundo_prueba::MundoPublicado m;
  mundo_prueba::Documento doc{mundo_prueba::Fixture("MUNDO_PRUEBA.MSB")};
  MundoActual referencias;
  ScopedMundoGrabacarga publicado{referencias};

  bool Inicia() {
    if (m.mundo.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\") != 0) return false;
    QuitaServiciosSinRegistro(m.mundo);
    return true;
  }
  int32_t Carga(const std::vector<uint8_t>& bytes) {
    StreamMemoria s;
    s.datos = bytes;
    return m.mundo.CargaWithMis(doc.Raiz(), &s);
  }
};

// A saved world broken one way, and the log line its load must give.
struct CasoRoto {
  const char* szNombre;
  std::function<void(std::vector<uint8_t>&)> fnRompe;
  const char* szLog;
};

// Each broken copy of `bytes` fails to load with its log line, leaves the world uninitialised and
// nothing it made alive.
inline void CompruebaCargasRotas(const std::vector<uint8_t>& bytes, std::span<const CasoRoto> casos) {
  const int iVivos = mundo_prueba::Estado::s_iVivos;
  for (const CasoRoto& c : casos) {
    std::vector<uint8_t> roto = bytes;
    c.fnRompe(roto);
    ASSERT_NE(roto, bytes) << c.szNombre;
    test_support::LogCapture log;
    {
      MundoCargable b;
      EXPECT_EQ(b.Carga(roto), 1) << c.szNombre;
      EXPECT_EQ(b.m.mundo.m_bInicializado, 0) << c.szNombre;
    }
    EXPECT_TRUE(log.contains(c.szLog)) << c.szNombre << "\n" << log.text;
    EXPECT_EQ(mundo_prueba::Estado::s_iVivos, iVivos) << c.szNombre;
  }
}

inline std::vector<uint8_t> Graba(CMundo& w) {
  StreamMemoria s;
  EXPECT_EQ(w.GrabaCarga(true, &s), 0);
  return s.datos;
}

inline void PonU32(std::vector<uint8_t>& d, size_t i, uint32_t u) {
  for (int k = 0; k < 4; ++k) d[i + size_t(k)] = static_cast<uint8_t>(u >> (8 * k));
}

// Replaces the first occurrence of a text by one of the same length.
inline void Reemplaza(std::vector<uint8_t>& d, const std::string& de, const std::string& a) {
  ASSERT_EQ(de.size(), a.size());
  for (size_t i = 0; i + de.size() <= d.size(); ++i)
    if (std::memcmp(d.data() + i, de.data(), de.size()) == 0) {
      std::memcpy(d.data() + i, a.data(), a.size());
      return;
    }
  FAIL() << "no se encuentra " << de;
}

// The same text with its first three characters replaced by "..\".
inline std::string FueraDeInstalacion(const std::string& s) { return "..\\" + s.substr(3); }

}  // namespace grabacarga_prueba
