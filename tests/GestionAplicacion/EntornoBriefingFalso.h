/*
 * Turns each action the briefing code asks for into text through Anota, which stamps it with the
 * frame the test has set and appends it to llamadas. Tests read that list back with EnFrame, by
 * frame, or with Frames, by call. Questions such as HayVisor, EnViaje or FramesWav are answered
 * from public fields that the test fills beforehand, and leave no line. Handles for units and
 * sectors are plain addresses turned back by this class alone, so code under test may pass them
 * around but not look inside.
 */
#pragma once
// A recording stand-in for the players' environment: every viewer, sound, video and mission-logic
// call becomes a line "frame: call(arguments)", in order. Units and sectors are the addresses of
// its own small records; clip lengths are set per file. Installed while it lives.
#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "EngineGrafico/Animacion/AnimCache.h"
#include "GestionAplicacion/Briefing/EntornoBriefing.h"

// The destructor installs null, not whatever was there before, so a second instance living at the
// same time would leave no environment when it goes.
class EntornoBriefingFalso final : public IEntornoBriefing {
 public:
  struct Unidad {
    std::string token;
    TEstadoBicho estado;
  };

  EntornoBriefingFalso() { SetEntornoBriefing(this); }
  ~EntornoBriefingFalso() override { SetEntornoBriefing(nullptr); }

  // Never advanced here: the test sets it before each step, and calls made without a change share
  // the same stamp.
  int frame = 0;
  std::vector<std::string> llamadas;
  int32_t numVisores = 1;
  bool enViaje = false;  // the travel each viewer reports
  // A file with no entry has a length of 0.
  std::map<std::string, int32_t> framesWav, framesVideo;
  std::map<std::string, int32_t> escenarios{{"PATIO", 0}, {"CASA", 1}};
  // Handles point at these elements, so add all units before any handle is given out: growing the
  // vector may move them and leave earlier handles dangling.
  std::vector<Unidad> unidades;
  // Only the addresses matter, the contents are not read. There is room for scenarios 0 to 3.
  char sectores[4] = {};  // sector i of scenario i (the whole scenario)
  GEAnimCache* cache = nullptr;
  bool hayMundo = true;

  // The calls recorded in frame f.
  std::vector<std::string> EnFrame(int f) const {
    std::vector<std::string> v;
    // The separator belongs to the prefix, so frame 1 does not also match the entries of frame 12.
    const std::string prefijo = std::to_string(f) + ": ";
    for (const std::string& s : llamadas)
      if (s.rfind(prefijo, 0) == 0) v.push_back(s.substr(prefijo.size()));
    return v;
  }
  // Frames in which a call starting with the text was made.
  std::vector<int> Frames(const std::string& llamada) const {
    std::vector<int> v;
    for (const std::string& s : llamadas) {
      const size_t p = s.find(": ");
      // Compares only the start of the call, so "Gira" finds every turn while "StopWav(1)" with
      // its bracket finds one id. A frame is listed once per matching call, so two calls in one
      // frame give it twice.
      if (s.compare(p + 2, llamada.size(), llamada) == 0) v.push_back(std::stoi(s.substr(0, p)));
    }
    return v;
  }
  IBicho* Bicho(const std::string& token) {
    for (Unidad& u : unidades)
      if (u.token == token) return reinterpret_cast<IBicho*>(&u);
    return nullptr;
  }
  // Valid only for handles that came from Bicho, since nothing checks the pointer.
  Unidad& DeBicho(IBicho* b) { return *reinterpret_cast<Unidad*>(b); }
  const CSector* Sector(int32_t i) const { return reinterpret_cast<const CSector*>(&sectores[i]); }

  bool HayVisor(int32_t i) override { return i >= 0 && i < numVisores; }
  // %g drops trailing zeros and keeps six digits, so a zoom of 2.0 is recorded as 2, and expected
  // texts must be written that way.
  void SetZoom(int32_t i, float z) override { Anota("SetZoom(%d,%g)", i, double(z)); }
  void SetCamara(int32_t i, int32_t c) override { Anota("SetCamara(%d,%d)", i, c); }
  void PonEnPos(int32_t i, const TVector3& v) override { Anota("PonEnPos(%d,%g,%g,%g)", i, double(v.x), double(v.y), double(v.z)); }
  void SetVista(int32_t i, int32_t e, const TVector3& v, int32_t c, float inc, float ang, float z) override {
    Anota("SetVista(%d,%d,%g,%g,%g,%d,%g,%g,%g)", i, e, double(v.x), double(v.y), double(v.z), c, double(inc),
          double(ang), double(z));
  }
  void ViajaAPunto(int32_t i, const TVector3& v, float vel) override {
    Anota("ViajaAPunto(%d,%g,%g,%g,%g)", i, double(v.x), double(v.y), double(v.z), double(vel));
  }
  // One flag answers for all viewers, so a test cannot let one arrive while another still travels.
  bool EnViaje(int32_t) override { return enViaje; }
  void Gira(int32_t i, uint32_t paso, bool izq) override { Anota("Gira(%d,%u,%d)", i, paso, int(izq)); }
  void SigueBicho(int32_t i, IBicho* b, float vel) override { Anota("SigueBicho(%d,%s,%g)", i, DeBicho(b).token.c_str(), double(vel)); }
  void SetFormato(int32_t f, const TRect& r) override { Anota("SetFormato(%d,%d,%d,%d,%d)", f, r.x, r.y, r.ancho, r.alto); }
  float AnguloVisor(int32_t) override { return 30.0f; }
  void SeleccionaPrimerVisor() override { Anota("SeleccionaPrimerVisor()"); }
  void EngancharEnBicho(IBicho* b) override { Anota("EngancharEnBicho(%s)", DeBicho(b).token.c_str()); }
  void VeAPosMundo(const TVector3& v) override { Anota("VeAPosMundo(%g,%g,%g)", double(v.x), double(v.y), double(v.z)); }
  void PonVisorEnBicho(IBicho* b) override { Anota("PonVisorEnBicho(%s)", DeBicho(b).token.c_str()); }
  void PonVisorEnPos(const TVector3& v, int32_t e) override {
    Anota("PonVisorEnPos(%g,%g,%g,%d)", double(v.x), double(v.y), double(v.z), e);
  }
  void Desenganchar() override { Anota("Desenganchar()"); }
  void SetZoomVisor(float z) override { Anota("SetZoomVisor(%g)", double(z)); }
  void CambiaCamaraVisor(bool s) override { Anota("CambiaCamaraVisor(%d)", int(s)); }
  bool ActivoEnViaje() override { return enViaje; }
  bool ProyectaEnActivo(const TVector3& v, int32_t e, int32_t& x, int32_t& y) override {
    if (e != 0) return false;  // the active viewer shows scenario 0, one pixel per unit
    // The casts cut towards zero, so 5.9 becomes 5. For other scenarios x and y are left as they
    // were.
    x = int32_t(v.x), y = int32_t(v.y);
    return true;
  }
  bool HayMundo() override { return hayMundo; }
  IBicho* BuscaBicho(const char* t) override {
    IBicho* b = Bicho(t);
    // Only a failed search leaves a line, so a test can tell an unknown token from a unit that was
    // found.
    if (!b) Anota("BichoDesconocido(%s)", t);
    return b;
  }
  TEstadoBicho EstadoBicho(IBicho* b) override { return DeBicho(b).estado; }
  int32_t IndiceEscenario(const char* n) override {
    auto it = escenarios.find(n);
    return it == escenarios.end() ? -1 : it->second;
  }
  // Points with a negative x lie in no sector.
  const CSector* SectorEn(int32_t e, const TVector3& v) override { return v.x < 0 ? nullptr : Sector(e); }
  int32_t EscenarioDeSector(const CSector* s) override {
    // Looks the sector up by address. Null or a pointer from elsewhere matches none and gives -1.
    for (int32_t i = 0; i < 4; ++i)
      if (s == Sector(i)) return i;
    return -1;
  }
  void LanzaEvento(uint32_t c) override { Anota("LanzaEvento(%08X)", c); }
  void SetFlagIntendencia(const char* n) override { Anota("SetFlagIntendencia(%s)", n); }
  void NotificaMensaje(const char* t) override { Anota("NotificaMensaje(%s)", t); }
  // Knows a single text id, and any other gets the unknown-string answer.
  const char* TextoMision(uint32_t id) override { return id == 0x54585431 ? "Texto uno" : "CADENA DESCONOCIDA"; }
  // The comma operator records the call first and then gives a new id. Ids start at 1 and share
  // one counter with loops and videos, so the expected ids depend on the order of all starts.
  int32_t PlayWav(const char* f) override { return Anota("PlayWav(%s)", f), ++ultimoId; }
  int32_t PlayWavLoop(const char* f) override { return Anota("PlayWavLoop(%s)", f), ++ultimoId; }
  // No clip ever reports that it is sounding, so its end has to come from the length that
  // FramesWav gives.
  bool WavSuena(int32_t) override { return false; }
  void StopWav(int32_t id) override { Anota("StopWav(%d)", id); }
  void PausaWav(int32_t id, bool loop, bool pausa) override { Anota("PausaWav(%d,%d,%d)", id, int(loop), int(pausa)); }
  // count is asked first because operator[] would add an entry for an unknown file.
  int32_t FramesWav(const char* f) override { return framesWav.count(f) ? framesWav[f] : 0; }
  int32_t PlayVideo(const char* r, const TRect* rect, uint32_t flags) override {
    // A null rectangle means full screen and is written as completa in place of the four numbers.
    if (rect)
      Anota("PlayVideo(%s,%d,%d,%d,%d,%u)", r, rect->x, rect->y, rect->ancho, rect->alto, flags);
    else
      Anota("PlayVideo(%s,completa,%u)", r, flags);
    return ++ultimoId;
  }
  // Leaves no line, so these calls cannot be counted by a test.
  void ActualizaVideo(int32_t) override {}
  void PausaVideo(int32_t id) override { Anota("PausaVideo(%d)", id); }
  void StopVideo(int32_t id) override { Anota("StopVideo(%d)", id); }
  int32_t FramesVideo(const char* r) override { return framesVideo.count(r) ? framesVideo[r] : 0; }
  GEAnimCache* CacheAnimaciones() override { return cache; }

 private:
  // The attribute lets the compiler check the arguments against the format. It counts this as
  // argument 1, so the format is 2 and the values start at 3.
  __attribute__((format(printf, 2, 3))) void Anota(const char* formato, ...) {
    char sz[256];
    va_list args;
    va_start(args, formato);
    // Longer texts are cut to 255 characters and a terminator, so a very long path or token would
    // be recorded incomplete.
    std::vsnprintf(sz, sizeof sz, formato, args);
    va_end(args);
    llamadas.push_back(std::to_string(frame) + ": " + sz);
  }
  int32_t ultimoId = 0;
};
