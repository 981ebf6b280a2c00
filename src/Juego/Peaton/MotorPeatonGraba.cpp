// The pedestrian motor's saved record: the motor's common record, then its own fields in the
// record's order. The fields from m_iTramoPaso to the value after the mode fields go twice: once
// as one 284-byte image, then again in runs that a load reads over the image (so that of the image
// only the door-breaking byte and the two jump counters stay in effect).
#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Writes fields into (or reads them out of) a byte image, little-endian, in order, with the
// padding the record keeps (zero when written, skipped when read).
class CImagen {
 public:
  // The caller owns p, which must hold all the bytes that pass through; the object only keeps a
  // running offset into it.
  CImagen(uint8_t* p, bool bEscribe) : m_p(p), m_bEscribe(bEscribe) {}
  // The same call stores or fetches according to m_bEscribe, so one list of calls describes the
  // layout for saving and loading, and m_n advances equally in both.
  void Byte(uint8_t& b) {
    if (m_bEscribe)
      m_p[m_n] = b;
    else
      b = m_p[m_n];
    ++m_n;
  }
  void Bytes(uint8_t* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) Byte(p[i]);
  }
  void U32(uint32_t& u) {
    if (m_bEscribe)
      PonU32LE(m_p + m_n, u);
    else
      u = LeeU32LE(m_p + m_n);
    m_n += 4;
  }
  void I32(int32_t& i) {
    uint32_t u = uint32_t(i);
    U32(u);
    i = int32_t(u);
  }
  // The bits are copied, not converted, so a value comes back exactly, NaN included. On writing, f
  // gets its own bits back.
  void F32(float& f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    U32(u);
    std::memcpy(&f, &u, 4);
  }
  void Relleno(int32_t n) {
    if (m_bEscribe) std::memset(m_p + m_n, 0, size_t(n));
    m_n += n;
  }
  int32_t Offset() const { return m_n; }

 private:
  uint8_t* m_p;
  bool m_bEscribe;
  int32_t m_n = 0;
};

// The runs of the image written again after it (offset, length), in the record's order.
struct TTramo {
  int32_t iOffset, iLongitud;
};
// The table follows the record, not the offsets: the single byte at 232, m_bCableReverse, comes
// before the run at 212. Offsets 0 to 11, 28, 176 to 183 and 233 to 235 lie in no run. The offsets
// are those that BloqueCrudo produces, so a change there must be matched here.
constexpr TTramo kTramos[] = {{12, 12},  {24, 4},   {29, 68},  {97, 27},  {124, 18}, {142, 6},  {148, 28}, {184, 8},
                              {192, 20}, {232, 1},  {212, 20}, {236, 12}, {248, 4},  {252, 8},  {260, 24}};

// The smallest saved point list entry.
constexpr size_t kTamPunto = 12;

}  // namespace

// Moves the fields between the motor and the image. The order of the calls is the layout: a field
// added, removed or resized shifts the later ones and breaks the offsets of kTramos. p must hold
// TAM_BLOQUE_CRUDO bytes.
void MotorPeaton::BloqueCrudo(uint8_t* p, bool bEscribe) {
  CImagen c(p, bEscribe);
  c.I32(m_iTramoPaso);
  for (uint8_t* b : {&m_bEncaramandose, &m_bSubiendo, &m_bInercias, &m_bApartable, &m_bPuedeApartarse,
                     &m_bPuedeApartarsePausa})
    c.Byte(*b);
  // Four bytes of m_iTramoPaso, six flags and these two make 12, the offset where the first run
  // starts.
  c.Relleno(2);
  c.I32(m_iNumExplosiones);
  c.I32(m_iSecMuerte);
  c.I32(m_iEstilo);
  for (uint8_t* b : {&m_byPostInit, &m_bTieneAndarSigilo, &m_bTieneQuietoNadar, &m_bTieneNadarLento,
                     &m_bDerribandoPuerta, &m_bGiroAnimado, &m_bCaida, &m_bHastaCable, &m_bAgarrado, &m_bApostado,
                     &m_bSalidaPorValla})
    c.Byte(*b);
  c.Relleno(1);
  for (int32_t* i : {&m_iContadorApartarse, &m_iNumEsperando, &m_iNumEmpujando, &m_ePFSect}) c.I32(*i);
  for (int32_t& i : m_aiSecEsquina) c.I32(i);
  for (float* f : {&m_fAlturaVolumen, &m_fAlturaSalida, &m_fZAnterior}) c.F32(*f);
  for (uint8_t* b : {&m_bEnHabitaculo, &m_bPuedesBucear, &m_bCorriendo, &m_bPrimerNodoPath, &m_bLadoPared,
                     &m_bZambullida, &m_bHaTerminadoDePalmar, &m_bPalmando, &m_bFalloPendiente, &m_bEmpujadoEsteTick,
                     &m_bEmpujadoTickAnterior, &m_bDeLadoIzquierda, &m_bCurvaCorriendo, &m_bAcercandose,
                     &m_bFrenando, &m_bArranque, &m_bSinEncarar, &m_abReset[0], &m_abReset[1], &m_bEsquinaFlag})
    c.Byte(*b);
  c.F32(m_vDireccion.x);
  c.F32(m_vDireccion.y);
  c.U32(m_aPasoEsquina);
  for (float* f : {&m_vPosEsquina.x, &m_vPosEsquina.y, &m_vPosEsquina.z}) c.F32(*f);
  c.Bytes(m_ab3D, 5);
  c.Relleno(3);
  c.F32(m_fUmbralVel3D);
  c.F32(m_fVelAlternativa);
  c.Byte(m_bControlTeclas);
  c.Byte(m_bVelAlternativa);
  c.Byte(m_byMuerteAgua);
  c.Relleno(1);
  c.F32(m_fMuerteAgua);
  c.U32(m_uCapacidades);
  c.I32(m_iReservado1);
  c.U32(m_iTicksEstado);
  c.F32(m_fProgresoSalto);
  for (int32_t& i : m_aiSaltoAgua) c.I32(i);
  // m_iTicksSalto and m_iTicksSaltoPasados land at 176 and 180, between the run that ends at 176
  // (148 + 28) and the one that starts at 184.
  for (int32_t* i : {&m_iTickMitad, &m_iTicksSalto, &m_iTicksSaltoPasados, &m_eModoEstadoFisico, &m_iCarga}) c.I32(*i);
  c.Byte(m_bSaltoValla);
  c.Relleno(3);
  for (float* f : {&m_fZ0Salto, &m_fValorValla, &m_fBSalto, &m_fASalto}) c.F32(*f);
  for (uint8_t* b : {&m_bHastaObjeto, &m_bHastaEscala, &m_bSaltoRapido}) c.Byte(*b);
  c.Bytes(m_abReservado13, 13);
  c.F32(m_fVelSalto);
  c.Byte(m_bCableReverse);
  c.Relleno(3);
  c.F32(m_vImpulsoVuelo.x);
  c.F32(m_vImpulsoVuelo.y);
  // Ten values of four bytes from offset 244 close the image at 284.
  for (int32_t* i : {&m_iTicksVuelo, &m_iTicksFrenada, &m_eProxGiro, &m_eActividad, &m_eModoHorizontal, &m_eModo3D,
                     &m_eModoIninterrumpible, &m_eModoEstatico, &m_eModoCambio, &m_iReservado2})
    c.I32(*i);
}

// Checks that the loaded states, modes and list values lie in 0 to n - 1, since the motor goes on
// to look things up with them, as in FilaEstado(m_eEstadoInterno). Only the first bad value is
// kept and logged.
bool MotorPeaton::ValidaCargado() const {
  const char* szMal = nullptr;
  int32_t v = 0;
  auto fuera = [&](const char* sz, int32_t x, int32_t n) {
    if (szMal || (x >= 0 && x < n)) return;
    szMal = sz;
    v = x;
  };
  fuera("estado interno", m_eEstadoInterno, STIN_NUMESTADOS);
  fuera("estado pausado", m_eEstadoPausado, STIN_NUMESTADOS);
  // The one added makes ACTIVIDAD_NINGUNA itself a valid value.
  fuera("actividad", m_eActividad, ACTIVIDAD_NINGUNA + 1);
  fuera("PFSECT", m_ePFSect, NUM_PFSECT);
  fuera("modo horizontal", m_eModoHorizontal, NUM_MODOS_HORIZONTAL);
  fuera("modo 3D", m_eModo3D, NUM_MODOS_3D);
  fuera("modo ininterrumpible", m_eModoIninterrumpible, NUM_MODOS_ININTERRUMPIBLE);
  fuera("modo estatico", m_eModoEstatico, NUM_MODOS_ESTATICO);
  fuera("modo de cambio", m_eModoCambio, NUM_MODOS_CAMBIO);
  fuera("estilo", m_iEstilo, NUM_ESTILOS);
  fuera("carga", m_iCarga, NUM_CARGAS);
  if (!szMal) return true;
  GLOG("ERR: MotorPeaton: %s %d fuera de su lista\n", szMal, v);
  return false;
}

// Items 3 to 17 of the record, after the common part.
bool MotorPeaton::GrabaCargaPropios(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.F32(m_fRadioVisual);
  c.I32(m_eEstadoInterno);
  c.I32(m_eEstadoPausado);
  c.Byte(m_bSigueEscalando);
  // The helpers below take pStream directly, not through c, so errors in c are checked before
  // handing over.
  if (!c.Bien()) return false;
  for (CBicho** p : {&m_pEscala, &m_pVentana, &m_pPoste, &m_pBichoNoEmpujadoPorMi, &m_pBichoBloqueante,
                     &m_pAtropellador, &m_pPuerta})
    if (GrabaCargaBicho(bGraba, p, pStream) != 0) return false;
  if (GrabaCargaCableRef(bGraba, &m_pCable, pStream) != 0 || GrabaCargaLadoSectorRef(bGraba, &m_pLadoPared, pStream) != 0 ||
      GrabaCargaLadoSectorRef(bGraba, &m_pLadoPaso, pStream) != 0)
    return false;
  // These ten bytes are also the start of the image. On load BloqueCrudo assigns the same fields
  // again from the image, after this read.
  c.I32(m_iTramoPaso);
  for (uint8_t* b : {&m_bEncaramandose, &m_bSubiendo, &m_bInercias, &m_bApartable, &m_bPuedeApartarse,
                     &m_bPuedeApartarsePausa})
    c.Byte(*b);
  // The image, then its runs over it.
  uint8_t aImagen[TAM_BLOQUE_CRUDO];
  if (bGraba) BloqueCrudo(aImagen, true);
  c.Bytes(aImagen, TAM_BLOQUE_CRUDO);
  // On saving this repeats bytes of the image; on loading each run replaces its part of aImagen.
  // The image is unpacked into the fields only after the check below, so a record that breaks off
  // here is not unpacked.
  for (const TTramo& t : kTramos) c.Bytes(aImagen + t.iOffset, t.iLongitud);
  if (!c.Bien()) return false;
  if (!bGraba) BloqueCrudo(aImagen, false);
  c.Vector(m_PuntoFrenada.vPos);
  if (!c.Bien() || GrabaCargaSector(bGraba, &m_PuntoFrenada.pSector, pStream) != 0) return false;
  c.U32(m_ptActual.aAngulo);
  c.U32(m_ptActual.aVelAngular);
  c.Vector(m_ptActual.vPos);
  if (!c.Bien() || GrabaCargaSector(bGraba, &m_ptActual.pSector, pStream) != 0) return false;
  c.I32(m_ptActual.iReservado);
  c.F32(m_ptActual.vVel.x);
  c.F32(m_ptActual.vVel.y);
  if (!c.Bien() || m_peticion.GrabaCarga(bGraba, pStream) != 0) return false;
  for (uint32_t* a : {&m_iAnguloDeseado, &m_iAnguloValla, &m_iVelAngularMax, &m_iPasoGiro, &m_iVelAngular,
                      &m_iAcelAngular, &m_iVelGiro, &m_iIncAcumulador, &m_iAcumulador})
    c.U32(*a);
  c.F32(m_vPuntoEncarar.x);
  c.F32(m_vPuntoEncarar.y);
  c.F32(m_vPuntoEncarar.z);
  // From m_vDestino to m_bLadoCruzado: 133 bytes.
  c.Vector(m_vDestino);
  c.F32(m_fZDestino);
  c.Vector(m_vDestinoBusc);
  c.Vector(m_vSiguientePunto);
  c.I32(m_iCuentaReplanifica);
  c.Byte(m_bHaySiguientePunto);
  uint8_t abRelleno[3] = {0, 0, 0};
  // On load the three bytes are read into this local and dropped; reading them keeps the place in
  // the record.
  c.Bytes(abRelleno, 3);
  c.F32(m_vVelocidad.x);
  c.F32(m_vVelocidad.y);
  for (float* f : {&m_fVelZ, &m_fVelMax, &m_fVelDeseada, &m_fAcel}) c.F32(*f);
  c.I32(m_iNumImpulsos);
  c.F32(m_fZInicio3D);
  c.F32(m_fDistInicio3D);
  c.U32(m_iAcelAngularTeclas);
  c.F32(m_fPitch);
  c.F32(m_vImpulso.x);
  c.F32(m_vImpulso.y);
  c.Byte(m_bHundiendose);
  c.Byte(m_bParedFlag);
  c.Bytes(abRelleno, 2);
  for (int32_t& i : m_aiPared) c.I32(i);
  c.Byte(m_bLadoCruzado);
  // 11: the cable's landing point and the wall family's sector.
  c.Vector(m_posSueltaCable.vPos);
  if (!c.Bien() || GrabaCargaSector(bGraba, &m_posSueltaCable.pSector, pStream) != 0 ||
      GrabaCargaSector(bGraba, &m_pSectorPared, pStream) != 0)
    return false;
  // 12: the facade family.
  c.F32(m_fRadioVisualFachada);
  c.Vector(m_vDestinoParcial);
  c.Vector(m_vPuntoConexion);
  c.U32(m_aGiroDibujoCambio);
  c.U32(m_aGiroMovimientoCambio);
  c.Vector(m_vPivoteCambio);
  if (!c.Bien() || GrabaCargaFachadaRef(bGraba, &m_pFachada, pStream) != 0) return false;
  c.Vector(m_vDirFachada);
  if (!c.Bien() || GrabaCargaFachadaRef(bGraba, &m_pFachadaDestino, pStream) != 0) return false;
  // Has to come before item 15, which picks the pointer's type by it.
  c.I32(m_iTipoObjetivoFachada);
  for (uint8_t* b : {&m_bElementoArriba, &m_bConexionLateral, &m_bFondo, &m_bSonidoCaida}) c.Byte(*b);
  c.U32(m_aGiroDibujoAcumulado);
  c.U32(m_aGiroMovimientoAcumulado);
  c.Vector(m_vPosInicioCambio);
  c.U32(m_aAnguloInicioCambio);
  if (!c.Bien() || GrabaCargaSector(bGraba, &m_pSectorInicioCambio, pStream) != 0) return false;
  c.U32(m_uFramesCambio);
  c.I32(m_iFaseCaida);
  c.I32(m_iFaseMuerte);
  for (uint8_t* b : {&m_bAterrizajeCaidaPedido, &m_bAterrizajeMuertePedido, &m_bEsquina, &m_byReservadoFachada})
    c.Byte(*b);
  // 13: the avoidance.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pOcupanteDestino, pStream) != 0 ||
      GrabaCargaBicho(bGraba, &m_pPeatonEsquivado, pStream) != 0)
    return false;
  c.Byte(m_bEsquivadoPorOtro);
  c.Bytes(abRelleno, 3);
  c.F32(m_fMargenEsquiva);
  c.F32(m_fDesplEsquiva);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pPeatonEnContacto, pStream) != 0) return false;
  for (uint8_t* b : {&m_bPadInput, &m_bPadVertical, &m_bPadPositivo}) c.Byte(*b);
  c.Bytes(m_abReservado5, 5);
  c.Byte(m_bPrimerGiroPad);
  c.Byte(m_bAutoTransferPad);
  c.Bytes(m_abReservado6, 6);
  for (uint8_t* b : {&m_bObjetivoVerticalPad, &m_bObjetivoLateralPad, &m_bDireccionObjetivoPad}) c.Byte(*b);
  c.Byte(m_byReservado1);
  for (int32_t& i : m_aiReservadoFachada) c.I32(i);
  // 14: the automatic transfer's memory.
  c.Byte(m_uFlagsAutoTransfer);
  c.Byte(m_uTicksAutoTransfer);
  if (!c.Bien() || GrabaCargaSector(bGraba, &m_pSectorAutoTransfer, pStream) != 0) return false;
  // 15: what the facade exit leads to.
  if (m_iTipoObjetivoFachada == 1) {
    CBicho* p = static_cast<CBicho*>(m_pObjetivoFachada);
    if (GrabaCargaBicho(bGraba, &p, pStream) != 0) return false;
    m_pObjetivoFachada = p;
  } else if (m_iTipoObjetivoFachada == 2) {
    CCable* p = static_cast<CCable*>(m_pObjetivoFachada);
    if (GrabaCargaCableRef(bGraba, &p, pStream) != 0) return false;
    m_pObjetivoFachada = p;
  } else if (!bGraba) {
    m_pObjetivoFachada = nullptr;
  }
  if (!bGraba) {
    // Validation comes before SetPFSECT, so that the setter is not given a value outside the list.
    // The field is passed its own value because BloqueCrudo wrote it directly, without the setter.
    if (!ValidaCargado()) return false;
    SetPFSECT(m_ePFSect);
  }
  // 17: the point lists.
  for (CListaPuntos* l : {&m_lEsquinas, &m_lRodeo}) {
    int32_t n = l->Num();
    c.I32(n);
    if (!c.Bien()) return false;
    if (!bGraba) {
      // The loaded count is tested before any point is read: 100 points need 1200 bytes. A count
      // that does not fit fails the load before the list is emptied.
      if (!c.CuentaCabe(n, kTamPunto)) {
        GLOG("ERR: MotorPeaton: %d puntos no caben en el registro\n", n);
        return false;
      }
      l->Vacia();
    }
    for (int32_t i = 0; i < n; ++i) {
      TVector3 v = bGraba ? (*l)[i] : TVector3{0, 0, 0};
      c.Vector(v);
      if (!c.Bien()) return false;
      if (!bGraba) l->Anade(v);
    }
  }
  return c.Bien();
}

// Returns 0 on success and 1 on failure. A load starts from InicializaCampos, reads the common
// part and goes on only if m_bInicializado is set after it; for a motor that is not initialised
// the common part is the whole record, and that is a success.
int32_t MotorPeaton::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) InicializaCampos();
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (!GrabaCargaPropios(bGraba, pStream)) {
    // A failed load may have filled some fields and points, so the lists are emptied and the base
    // class is ended. A failed save does neither.
    if (!bGraba) {
      m_lEsquinas.Vacia();
      m_lRodeo.Vacia();
      Motor::Termina();
    }
    return 1;
  }
  return 0;
}
