// The video player on the committed test videos: the frames reach the caller's surface as their
// framemd5 lines say, then the video ends or loops; NO_RESIZEAR copies at the video's size, cut at
// the surface's edges; a missing file is logged and refused.
#include "EngineGrafico/PeliculaVideo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DisplaySurface.h"
#include "Platform/Video.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/Md5.h"

namespace VELTA_UNICO {

namespace {

std::vector<std::string> Md5s(const std::string& nombre) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/video/" + nombre);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);)
    if (!l.empty() && l[0] != '#') out.push_back(l.substr(l.rfind(' ') + 1));
  return out;
}

struct Videos {
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> guarda{g_pGestorFicheros, &ficheros};
  Videos() { ficheros.Init((std::string(VELTA_FIXTURE_DIR) + "/video/").c_str()); }
};

struct Superficie {
  GESuperficieDD s;
  Superficie(uint32_t w, uint32_t h) {
    EXPECT_EQ(s.Asigna(platform::DisplaySurface::create(w, h, platform::kFormatRgb565)), 0);
  }
  uint16_t At(uint32_t x, uint32_t y) const {
    const platform::DisplaySurface* d = s.GetSuperficieDD();
    const uint8_t* p = d->data() + size_t(y) * size_t(d->pitch()) + 2 * x;
    return uint16_t(p[0] | p[1] << 8);
  }
  // The md5 of the w x h top-left pixels, rows packed.
  std::string Md5(uint32_t w, uint32_t h) const {
    std::vector<uint8_t> filas;
    const platform::DisplaySurface* d = s.GetSuperficieDD();
    for (uint32_t y = 0; y < h; ++y) {
      const uint8_t* p = d->data() + size_t(y) * size_t(d->pitch());
      filas.insert(filas.end(), p, p + 2 * w);
    }
    return test_support::md5_hex(filas.data(), filas.size());
  }
};

TEST(PeliculaVideo, ThreeFramesMatchTheirLinesThenTheVideoEndsOrLoops) {
  Videos v;
  const auto esperados = Md5s("TRES.framemd5");
  ASSERT_EQ(esperados.size(), 3u);
  for (const bool bucle : {false, true}) {
    SCOPED_TRACE(bucle ? "loop" : "once");
    Superficie sup(64, 48);
    GEPeliculaVideo p;
    ASSERT_EQ(p.Play(nullptr, "TRES.AVI", &sup.s, nullptr, bucle ? GEPeliculaVideo::BUCLE : 0), 0);
    EXPECT_TRUE(p.EstaReproduciendo());
    EXPECT_EQ(p.GetAnchoVideo(), 64u);
    for (const std::string& md5 : esperados) {
      ASSERT_EQ(p.Actualiza(), 0);
      EXPECT_EQ(sup.Md5(64, 48), md5);
    }
    if (!bucle) {
      EXPECT_EQ(p.Actualiza(), 1);  // the frame after the last one
      EXPECT_EQ(p.Actualiza(), 1);
      EXPECT_TRUE(p.HaTerminado());
      continue;
    }
    EXPECT_EQ(p.Actualiza(), 0);  // the end: back to the start
    ASSERT_EQ(p.Actualiza(), 0);
    EXPECT_EQ(sup.Md5(64, 48), esperados[0]);
    EXPECT_FALSE(p.HaTerminado());
    p.Stop();
    EXPECT_FALSE(p.EstaReproduciendo());
  }
}

TEST(PeliculaVideo, NoResizearCopiesAtTheVideosSizeCutAtTheEdges) {
  Videos v;
  // The reference: the first frame copied 1:1 into a surface of the video's size.
  Superficie ref(320, 240);
  GEPeliculaVideo a;
  ASSERT_EQ(a.Play(nullptr, "CUADRO.AVI", &ref.s, nullptr, 0), 0);
  ASSERT_EQ(a.Actualiza(), 0);
  ASSERT_EQ(ref.Md5(320, 240), Md5s("CUADRO.framemd5")[0]);
  Superficie sup(640, 480);
  GEPeliculaVideo p;
  const TRect r{400, 300, 0, 0};
  ASSERT_EQ(p.Play(nullptr, "CUADRO.AVI", &sup.s, &r, GEPeliculaVideo::NO_RESIZEAR), 0);
  ASSERT_EQ(p.Actualiza(), 0);
  int distintos = 0;
  for (uint32_t y = 0; y < 480; ++y)
    for (uint32_t x = 0; x < 640; ++x) {
      const bool dentro = x >= 400 && y >= 300;
      const uint16_t esperado = dentro ? ref.At(x - 400, y - 300) : 0;
      distintos += sup.At(x, y) != esperado;
    }
  EXPECT_EQ(distintos, 0);
}

TEST(PeliculaVideo, AMissingFileLogsBothLinesAndIsRefused) {
  Videos v;
  Superficie sup(8, 8);
  GEPeliculaVideo p;
  test_support::LogCapture log;
  EXPECT_EQ(p.Play(nullptr, "FALTA.AVI", &sup.s, nullptr, 0), 1);
  EXPECT_FALSE(p.EstaReproduciendo());
  EXPECT_TRUE(log.contains("en la llamada a 'OPENFILE'"));
  EXPECT_TRUE(log.contains("Puede que el fichero no exista: 'FALTA.AVI'"));
  EXPECT_EQ(p.Actualiza(), 1);
  // Flags that contradict the destination raise the checks and the play goes on.
  test_support::LogCapture log2;
  EXPECT_EQ(p.Play(nullptr, "TRES.AVI", &sup.s, nullptr, GEPeliculaVideo::VOLCAR_EN_BACKBUFFER | GEPeliculaVideo::NO_RESIZEAR), 0);
  EXPECT_TRUE(log2.contains("NO SE PUEDE USAR NINGUNO DE LOS FLAGS"));
  EXPECT_TRUE(log2.contains("NO_RESIZEAR"));
}

TEST(PeliculaVideo, ErrorNamesFollowTheTable) {
  EXPECT_STREQ(GEPeliculaVideo::NombreLlamada(GEPeliculaVideo::SEEK), "SEEK");
  EXPECT_STREQ(GEPeliculaVideo::NombreLlamada(21), "FUNCION DESCONOCIDA");
  EXPECT_STREQ(GEPeliculaVideo::NombreError(12345), "ERROR DESCONOCIDO");
  test_support::LogCapture log;
  EXPECT_EQ(GEPeliculaVideo::CompruebaError(0, GEPeliculaVideo::UPDATE, 1), 0);
  EXPECT_EQ(GEPeliculaVideo::CompruebaError(int32_t(platform::VideoError::decode_failed), GEPeliculaVideo::UPDATE, 7), 1);
  EXPECT_TRUE(log.contains("ERR: VideoPlayer ERROR de tipo 'DDERR_GENERIC' en la llamada a 'UPDATE'"));
}

}  // namespace

}  // namespace VELTA_UNICO
