#pragma once
// Field primitives of the saved game. Each runs in both directions: with `bGraba` non-zero it
// writes the field, with it zero it reads the field back. All return 0 on success and 1 on
// failure; a short stream or a refused field also sets the stream's error flag.
//
// Encodings (little-endian): a string is a u32 length including its NUL (0 for a null string)
// and that many bytes; a token is a string of at most 31 characters read into 32; references
// are stored as names, numbers or indices and found again through g_ServiciosGrabacarga.
// A stored length or count that asks for more bytes than the stream still holds is refused
// (logged, error flag set) before anything is allocated or read.
#include <cstdint>

#include "Utils/ServiciosGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

class CPoligono2D;

constexpr int32_t TAM_TOKEN = 32;

// Exactly n raw bytes. Inline: most fields are a few bytes of a fixed size.
inline int32_t GrabaCargaCampo(CStreamGrabacarga* pStream, int32_t bGraba, void* pCampo, int32_t n) {
  if (n < 0) {
    pStream->MarcaError();
    return 1;
  }
  return bGraba ? pStream->EscribeCampo(pCampo, n) : pStream->LeeCampo(pCampo, n);
}
// A character buffer of `iCapacidad` bytes. A stored length of 0 reads as an empty string; one
// larger than the capacity is refused (logged).
int32_t GrabaCargaString(int32_t bGraba, char* szCadena, int32_t iCapacidad, CStreamGrabacarga* pStream);
// A 32-character buffer. Writes at most 31 characters; a longer stored string is logged with
// "ERR: Token Excede del tamaño %s \n" and cut to 31.
int32_t GrabaCargaToken(int32_t bGraba, char* szToken, CStreamGrabacarga* pStream);

// References.
int32_t GrabaCargaBicho(int32_t bGraba, CBicho** ppBicho, CStreamGrabacarga* pStream);
int32_t GrabaCargaEnte(int32_t bGraba, Ente** ppEnte, CStreamGrabacarga* pStream);
// A sector as its number then its map index, both -1 for null. On reading, any other pair that
// names no sector of the world is refused (logged).
int32_t GrabaCargaSector(int32_t bGraba, CSector** ppSector, CStreamGrabacarga* pStream);
int32_t GrabaCargaLadoSectorRef(int32_t bGraba, CLadoSector** ppLado, CStreamGrabacarga* pStream);
int32_t GrabaCargaPosicion(int32_t bGraba, TDescriptorPos* pPos, CStreamGrabacarga* pStream);
int32_t GrabaCargaPosPredef(int32_t bGraba, CListaPosPredef** ppLista, CStreamGrabacarga* pStream);
int32_t GrabaCargaFoco(int32_t bGraba, FocoLogico** ppFoco, CStreamGrabacarga* pStream);
int32_t GrabaCargaRutaRef(int32_t bGraba, CRuta** ppRuta, CStreamGrabacarga* pStream);
int32_t GrabaCargaEventoSonidoRef(int32_t bGraba, EventoSonido** ppEvento, CStreamGrabacarga* pStream);
int32_t GrabaCargaCableRef(int32_t bGraba, CCable** ppCable, CStreamGrabacarga* pStream);
// -1 on load leaves the field as it was; 1 when no facade has the stored id.
int32_t GrabaCargaFachadaRef(int32_t bGraba, Fachada** ppFachada, CStreamGrabacarga* pStream);
int32_t GrabaCargaEntradaBichoRef(int32_t bGraba, CEntradaBicho** ppEntrada, CStreamGrabacarga* pStream);
// Absent on load leaves the field as it was.
int32_t GrabaCargaObjetoNombradoRef(int32_t bGraba, CObjetoNombrado** ppObjeto, CStreamGrabacarga* pStream);
int32_t GrabaCargaNodoGrafoRef(int32_t bGraba, TNodoRuta** ppNodo, CStreamGrabacarga* pStream);
// The holder is the one pointer; unless both numbers are stored and the scenario has a graph,
// the field is left as it was on load.
int32_t GrabaCargaNodoGrafoEscenarioRef(int32_t bGraba, TNodoRuta** ppNodo, CStreamGrabacarga* pStream);
// -1 on load leaves the field as it was; 1 when the pool has no tool at the stored index.
int32_t GrabaCargaPathToolRef(int32_t bGraba, PathTool** ppTool, CStreamGrabacarga* pStream);
int32_t GrabaCargaRegistroBichoRef(int32_t bGraba, CRegistroBicho** ppRegistro, CStreamGrabacarga* pStream);

// Composite records.
int32_t GrabaCargaPuntoCamino(int32_t bGraba, TPuntoCamino* pPunto, CStreamGrabacarga* pStream);
int32_t GrabaCargaPuntoCaminoLado(int32_t bGraba, TPuntoCaminoLado* pPunto, CStreamGrabacarga* pStream);
// Writing fails (nothing written) for a polygon without points; reading fails (nothing read)
// into a polygon that already has points, and for a stored count of 0.
int32_t GrabaCargaPoligono2D(int32_t bGraba, CPoligono2D* pPoligono, CStreamGrabacarga* pStream);
