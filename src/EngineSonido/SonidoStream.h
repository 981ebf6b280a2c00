#pragma once
// The narrow entry through which game and menu code play streamed WAV files; every call goes to
// the program's stream manager. Names are relative to the stream directory, with or without
// ".WAV"; volumes are linear 0..1; start is a byte offset into the data.
#include <cstdint>

class SEGestorStream;
class GEContextoGrafico;

class SonidoStream {
 public:
  explicit SonidoStream(SEGestorStream& gestor) : m_Gestor(gestor) {}
  ~SonidoStream() { m_bInicializado = 0; }

  int Init() {
    m_bInicializado = 1;
    return 0;
  }
  int32_t Play(const char* nombre, float volumen, uint32_t inicio);      // once
  int32_t PlayLoop(const char* nombre, float volumen, uint32_t inicio);  // looped
  void Stop(int32_t id);
  void Pausa(int32_t id);
  void Reanuda(int32_t id);
  void SetVolumen(int32_t id, float volumen);
  int ParaTodo();  // every stream, paused ones included
  void Update();
  bool EstaSonando(int32_t id) const;
  int32_t GetPosicion(int32_t id);
  int Dump(GEContextoGrafico* context, int fila);

  uint8_t m_bInicializado = 0;

 private:
  SEGestorStream& m_Gestor;
};

// The program's stream facade, set by the start-up once every sound manager is up; null
// without sound (callers test it).
extern SonidoStream* g_pSonidoStream;
