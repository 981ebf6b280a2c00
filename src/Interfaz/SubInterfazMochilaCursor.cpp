// The squad member's default simple cursor, by what he is doing, and his weapon cursor.
#include <string_view>

#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {

enum : int32_t {
  CUR_ANDAR = 1, CUR_SENSIBLE = 2, CUR_COGER_BUCEANDO = 3, CUR_RECOGER_ESCALA = 4, CUR_PISTOLA = 5,
  CUR_CONDUCIR = 11, CUR_SUBIR_BAJAR = 12, CUR_ARTILLERO = 13, CUR_NADAR = 15, CUR_DISTRAER = 17,
  CUR_BUCEAR = 19, CUR_ARMA_ESTATICA = 20, CUR_APUNTAR_VENTANA = 29, CUR_CABLE = 30, CUR_GIRAR_VIGILAR = 38,
  CUR_COLGARSE = 59, CUR_MOVER_FACHADA = 60, CUR_CRAMPEAR = 61,
};
constexpr uint32_t ESTADO_ASOMADO = 0xf00, ESTADO_APUNTANDO_VENTANA = 0x1000, ESTADO_ESCONDIDO = 0xc0000,
                   ESTADO_VIGILANDO = 0x40000000;
constexpr uint32_t CABINA_ARTILLERO = 0x200;
constexpr uint32_t CAPACIDAD_CRAMPONES = 0x800, CAPACIDAD_FACHADA = 0x1000;

bool Conduce(const CBicho& b) { return b.m_pUsoHabitaculo && b.m_pUsoHabitaculo->m_bConduciendo; }

// Aboard a cabin unit: by the cabin's kind.
int32_t CursorEnCabina(const CBicho& b, const CHabitaculo& h, int32_t iInicio, bool bArmas) {
  switch (h.GetTipo()) {
    case CHabitaculo::NIDO_AMETRALLADORAS:
    case CHabitaculo::CANION_ESTATICO: return CUR_ARMA_ESTATICA;
    case CHabitaculo::ASCENSOR: return CUR_SUBIR_BAJAR;
    case CHabitaculo::CAMION:
    case CHabitaculo::ZODIAC:
    case CHabitaculo::TANQUE:
    case CHabitaculo::WILLIS: {
      const TPasajeroHabitaculo* c = h.GetConductor();
      if (!c || c->pBicho != &b) return iInicio;
      return bArmas && (h.GetFlags() & CABINA_ARTILLERO) ? CUR_ARTILLERO : CUR_CONDUCIR;
    }
    default: return iInicio;
  }
}

// Whether the member carries what a weapon row needs: a non-zero count of his record for the
// guns and the syringe, nothing more for the knife, grenade, molotov, club and slingshot; the
// flame-thrower's row never is.
bool FilaCargada(std::string_view item, const TInfoAliado* a) {
  struct TCarga {
    std::string_view szItem;
    int32_t TInfoAliado::*pCuenta;
  };
  static constexpr TCarga kCargas[] = {
      {"IT_PISTOLA_S", &TInfoAliado::m_iBalasPistola},       {"IT_RIFLE_S", &TInfoAliado::m_bListoFusilMira},
      {"IT_BAZOOKA_S", &TInfoAliado::m_iCargadoresBazooka},  {"IT_JERINGUILLA_S", &TInfoAliado::m_iDosisJeringuilla},
      {"IT_DISPARAR_ARPON_S", &TInfoAliado::m_iArpones},     {"IT_METRALLETA_S", &TInfoAliado::m_iBalasMetralleta},
      {"IT_RIFLECORTO_S", &TInfoAliado::m_iBalasRifleCorto}};
  if (item == "IT_LANZALLAMAS_S") return false;
  for (const TCarga& c : kCargas)
    if (item == c.szItem) return a && a->*c.pCuenta != 0;
  return true;
}

}  // namespace

int32_t SubInterfazMochila::IdCursorArma() const {
  const CBicho* b = dynamic_cast<const CBicho*>(GetBicho());
  const TInfoAliado* a = b ? b->m_pInfoAliado : nullptr;
  if (a && (a->m_uEstado & ESTADO_VIGILANDO)) return CUR_GIRAR_VIGILAR;
  if (m_iFilaArma == -1 && m_iFilaPistola == -1) return CUR_ANDAR;
  auto lleva = [a](int32_t iBit) { return a && ((a->m_uPermisos[iBit / 32] >> (iBit % 32)) & 1u); };
  // With no weapon row the equipment test has nothing to ask: the pistol row decides alone.
  if (m_iFilaArma != -1 && !lleva(GetFilaArmaMochila(m_iFilaArma).iBit)) return CUR_ANDAR;
  int32_t iId = CUR_ANDAR;
  if (m_iFilaArma != -1 && FilaCargada(GetFilaArmaMochila(m_iFilaArma).szItem, a))
    iId = GetFilaArmaMochila(m_iFilaArma).iCursor;
  else if (m_iFilaPistola != -1 && FilaCargada(GetFilaArmaMochila(m_iFilaPistola).szItem, a))
    iId = GetFilaArmaMochila(m_iFilaPistola).iCursor;
  const std::string_view arma = m_iFilaArma != -1 ? GetFilaArmaMochila(m_iFilaArma).szItem : "";
  if (b && b->m_eEstadoFisico == FST_BUCEANDO && arma != "IT_DISPARAR_ARPON_S") return CUR_BUCEAR;
  if (b && b->m_eEstadoFisico == FST_TREPANDO && arma != "IT_RIFLE_S") return CUR_SUBIR_BAJAR;
  return iId;
}

int32_t SubInterfazMochila::IdCursorPorDefecto() const {
  const int32_t iInicio = m_bCursorSensible ? CUR_SENSIBLE : CUR_ANDAR;
  const CBicho* b = dynamic_cast<const CBicho*>(GetBicho());
  if (!b) return iInicio;
  if (const CBicho* v = b->m_pHabitaculoDentro; v && v->m_pHabitaculo)
    return CursorEnCabina(*b, *v->m_pHabitaculo, iInicio, m_bCursorArmas);
  const TInfoAliado* a = b->m_pInfoAliado;
  const uint32_t uEstado = a ? a->m_uEstado : 0;
  // Looking through a window, door, ladder or ladder access: aiming through it, or leaning out.
  if (b->GetTransferEnUso()) {
    if (uEstado & ESTADO_APUNTANDO_VENTANA) return CUR_APUNTAR_VENTANA;
    if (!(uEstado & ESTADO_ASOMADO)) return iInicio;
    if (uEstado & ESTADO_VIGILANDO) return CUR_GIRAR_VIGILAR;
    if (m_bCursorSensible) return CUR_RECOGER_ESCALA;
    return m_bCursorArmas ? CUR_PISTOLA : CUR_COLGARSE;
  }
  // Hanging from a cable (the member's record keeps the cable), or leaning out; manning a static
  // gun is being aboard its cabin (above).
  if ((a && a->m_pCableColgado) || (uEstado & ESTADO_ASOMADO)) return CUR_COLGARSE;
  if (Conduce(*b)) return CUR_CONDUCIR;
  if (a && a->m_iPalabraDistraido) return CUR_DISTRAER;
  if (uEstado & ESTADO_ESCONDIDO) return CUR_ANDAR;
  const uint32_t uCapacidades = a ? a->m_uCapacidades : 0;
  switch (b->m_eEstadoFisico) {
    case FST_ANDANDO:
    case FST_AGACHADO:
    case FST_PEGADO_PARED: return m_bCursorArmas ? IdCursorArma() : iInicio;
    case FST_ESCALANDO:
    case FST_COGIENDO_ESCALA:
    case FST_SOLTANDO_ESCALA: return CUR_SUBIR_BAJAR;
    case FST_PASANDO_CABLE: return CUR_CABLE;
    case FST_NADANDO: return CUR_NADAR;
    case FST_BUCEANDO:
      if (m_bCursorArmas) return IdCursorArma();
      return m_bCursorSensible ? CUR_COGER_BUCEANDO : CUR_BUCEAR;
    case FST_TREPANDO:
      if (m_bCursorArmas && IdCursorArma() != CUR_ANDAR) return IdCursorArma();
      return CUR_SUBIR_BAJAR;
    case FST_CAMBIANDO_DE_FACHADA:
    case FST_ENFACHADA:
      if (uCapacidades & CAPACIDAD_CRAMPONES) return CUR_CRAMPEAR;
      return uCapacidades & CAPACIDAD_FACHADA ? CUR_MOVER_FACHADA : iInicio;
    default: return iInicio;
  }
}
