/*
 * Forwards stream requests to the manager it holds by reference, which must therefore outlive it.
 * Both play calls end in the manager's Play and differ only in the loop argument. None of the
 * forwards looks at m_bInicializado.
 */
#include "EngineSonido/SonidoStream.h"

#include "EngineSonido/SEGestorStream.h"

SonidoStream* g_pSonidoStream = nullptr;

int32_t SonidoStream::Play(const char* nombre, float volumen, uint32_t inicio) {
  return m_Gestor.Play(nombre, 0, volumen, inicio);
}
int32_t SonidoStream::PlayLoop(const char* nombre, float volumen, uint32_t inicio) {
  return m_Gestor.Play(nombre, 1, volumen, inicio);
}
void SonidoStream::Stop(int32_t id) { m_Gestor.Stop(id); }
void SonidoStream::Pausa(int32_t id) { m_Gestor.Pausa(id); }
void SonidoStream::Reanuda(int32_t id) { m_Gestor.Reanuda(id); }
void SonidoStream::SetVolumen(int32_t id, float volumen) { m_Gestor.SetVolumen(id, volumen); }
int SonidoStream::ParaTodo() {
  m_Gestor.ParaTodoYPausados();
  return 0;
}
void SonidoStream::Update() { m_Gestor.Update(); }
bool SonidoStream::EstaSonando(int32_t id) const { return m_Gestor.EstaSonando(id); }
int32_t SonidoStream::GetPosicion(int32_t id) { return m_Gestor.GetPosicion(id); }
int SonidoStream::Dump(GEContextoGrafico* context, int fila) {
  // The manager's Dump takes its start row from this field, so it must be set first.
  m_Gestor.m_iFilaDump = fila;
  return m_Gestor.Dump(context);
}
