/*
 * Reduces the state of a world to one 64-bit sum, so that two worlds can be compared by a number.
 * SumaPorPartes walks the world part by part in a fixed order and carries one SumaHash by
 * reference through the helpers, reporting the running sum after each part. Units go through
 * SumaBicho, which adds the common fields and then lets the helpers pick out the motor, senses and
 * behaviour by dynamic type. References to other objects go in as tokens, names, ids or indices
 * rather than addresses, so the sum can be compared across a load. Both pools of path tools are
 * read from program-wide storage, not from the world passed in.
 */
#include "Support/SumaMundo.h"

#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporAscensor.h"
#include "Juego/Comportamientos/ComporAsiento.h"
#include "Juego/Comportamientos/AsientosInterior.h"
#include "Juego/Comportamientos/ComporCamion.h"
#include "Juego/Comportamientos/ComporCanionEstatico.h"
#include "Juego/Comportamientos/ComporConductorAleman.h"
#include "Juego/Comportamientos/ComporConductorPatrullera.h"
#include "Juego/Comportamientos/ComporConductorRailes.h"
#include "Juego/Comportamientos/ComporCopilotoAleman.h"
#include "Juego/Comportamientos/ComporPatrullera.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/RutasGrafo.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "Juego/Comportamientos/ComporTanque.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/Comportamientos/ComporMontura.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"
#include "Juego/Comportamientos/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/ComporPuertaSector.h"
#include "Juego/Comportamientos/ComporRampa.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/GestorVentanas/EfectoMundo.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Manejables/AUSoltarBicho.h"
#include "Juego/Manejables/AUMirarPorTransfer.h"
#include "Juego/Manejables/AccionesObstaculo.h"
#include "Juego/Manejables/AccionesPegarse.h"
#include "Juego/Manejables/AccionesTransfer.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/AUArmaMano.h"
#include "Juego/Manejables/AUUsarBotiquin.h"
#include "Juego/Manejables/AccionesAparatos.h"
#include "Juego/Manejables/AccionesHerramientas.h"
#include "Juego/Manejables/AUAcuchillar.h"
#include "Juego/Manejables/AccionesCuerpoACuerpo.h"
#include "Juego/Manejables/AccionesEscondite.h"
#include "Juego/Manejables/AccionesSinMatar.h"
#include "Juego/Armas/GestorDisparadorAliado.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporBombillaMovil.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporExplotables.h"
#include "Juego/Comportamientos/ComporFijos.h"
#include "Juego/Comportamientos/ComporInterruptor.h"
#include "Juego/Comportamientos/ComporMenores.h"
#include "Juego/Comportamientos/ComporMinaSubmarina.h"
#include "Juego/Comportamientos/ComporRadio.h"
#include "Juego/Comportamientos/ComporTrampas.h"
#include "Juego/Comportamientos/ComporVapor.h"
#include "Juego/Comportamientos/ComporBrosko.h"
#include "Juego/Comportamientos/ComporCocodrilo.h"
#include "Juego/Comportamientos/ComporDoberman.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/ComporMuneco.h"
#include "Juego/Comportamientos/ComporPolares.h"
#include "Juego/Comportamientos/ComporTiburon.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/SeguidorInvasion.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Percepcion/GestorSonidosLogicos.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/PathToolBuscador.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/Patrullaje.h"

namespace {

// Puts the count in first and then hands the elements to fn in list order. The count marks where
// one list ends and the next begins, so an element that moves from the end of one to the start of
// the next changes the values summed. Elements are dereferenced without a test, so the list must
// hold no null pointer.
template <class T, class F>
void SumaLista(SumaHash& s, const CLista<T*>& lista, F fn) {
  s.Valor(lista.Num());
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) fn(s, *n->m_Elemento);
}

// The 3D controller of a unit whose animator saves where it plays: vehicle and gun animators keep
// nothing in a saved game (after a load they start their idle cycle again).
const CCtrlAnim* ControladorGuardado(const CBicho& u) {
  // Null here makes SumaBichoReal leave out sequence and frame altogether. The cast also catches
  // whatever derives from AnimadorReposo, so a new animator that does save its place must not
  // derive from it if its frame is to count.
  if (!u.m_pAnimador || dynamic_cast<const AnimadorReposo*>(u.m_pAnimador)) return nullptr;
  return u.m_pAnimador->GetCtrlAnim();
}

// The motor's order status, flags and current history entry.
void SumaMotor(SumaHash& s, const Motor& mo) {
  s.Valor(mo.GetEstadoOrden());
  s.Valor(mo.m_uFlags);
  s.Valor(mo.m_iSiguienteHistorial);
  s.Valor(mo.m_iActualHistorial);
  // m_iActualHistorial is used as an index without a test, so it must lie inside m_Historial when
  // the sum is taken. The other history entries are not read here, though a move of either cursor
  // counts.
  s.Valor(mo.m_Historial[mo.m_iActualHistorial].eEstado);
  s.Texto(mo.m_Historial[mo.m_iActualHistorial].szTexto);
}

// A walker's motor: its state and modes, the move it computed, its speeds and turns, its timers
// and the points of its detours.
void SumaPeaton(SumaHash& s, const MotorPeaton& m) {
  s.Valor(m.m_eEstadoInterno);
  s.Valor(m.m_eActividad);
  // A range-for over a braced list needs elements of one type, so a member of another type goes in
  // a call or a list of its own, or is cast first as SumaPathTools does. The loop variable then
  // gives the values one width before they reach Valor.
  for (int32_t v : {m.m_eModoHorizontal, m.m_eModo3D, m.m_eModoIninterrumpible, m.m_eModoEstatico, m.m_ePFSect,
                    m.m_eModoEstadoFisico})
    s.Valor(v);
  s.Valor(m.m_ptActual.vPos);
  s.Valor(m.m_ptActual.aAngulo);
  s.Valor(m.m_ptActual.vVel);
  s.Valor(m.m_vVelocidad);
  s.Valor(m.m_fVelZ);
  s.Valor(m.m_fVelDeseada);
  s.Valor(m.m_iAnguloDeseado);
  s.Valor(m.m_iVelAngular);
  s.Valor(m.m_iPasoGiro);
  s.Valor(m.m_iTicksEstado);
  s.Valor(m.m_iTicksFrenada);
  s.Valor(m.m_vDestino);
  for (uint8_t b : {m.m_bCorriendo, m.m_bInercias, m.m_bAcercandose, m.m_bFrenando, m.m_bPuedeApartarse,
                    m.m_bGiroAnimado, m.m_bCurvaCorriendo})
    s.Valor(b);
  s.Valor(m.m_iCuentaReplanifica);
  // Off the ground: the pause, the climb, the dive's pitch and key markers, dying and sinking.
  s.Valor(m.m_eEstadoPausado);
  s.Valor(m.m_iTickMitad);
  s.Valor(m.m_fAlturaSalida);
  s.Valor(m.m_fPitch);
  s.Valor(m.m_fMuerteAgua);
  s.Valor(m.m_vImpulsoVuelo);
  s.Valor(m.m_iSecMuerte);
  for (uint8_t b : {m.m_bSubiendo, m.m_bPalmando, m.m_bHaTerminadoDePalmar, m.m_bHundiendose, m.m_byMuerteAgua,
                    m.m_ab3D[0], m.m_ab3D[1], m.m_ab3D[2], m.m_ab3D[3]})
    s.Valor(b);
  // Poles and cables: the held pole and cable (with the units hanging from it), the family bytes,
  // the landing point of a let-go and the head-first jump.
  s.Texto(m.m_pPoste ? m.m_pPoste->m_szToken : "");
  s.Texto(m.m_pCable ? m.m_pCable->GetNombre() : "");
  // -1 stands for no cable, which keeps it apart from a held cable with nobody hanging from it,
  // whose count is 0.
  s.Valor(m.m_pCable ? m.m_pCable->GetNumColgados() : -1);
  for (uint8_t b : {m.m_bHastaCable, m.m_bAgarrado, m.m_bApostado, m.m_bCableReverse, m.m_bPuedesBucear, m.m_bCaida})
    s.Valor(b);
  s.Valor(m.m_posSueltaCable.vPos);
  s.Valor(m.m_vDireccion);
  s.Valor(m.m_fZ0Salto), s.Valor(m.m_fBSalto), s.Valor(m.m_fASalto), s.Valor(m.m_iTicksSalto);
  // Each list is preceded by its length. Two points in m_lRodeo and one in m_lEsquinas give 2, p,
  // p, 1, p, whereas one and two give 1, p, 2, p, p, so the same three points shared out
  // differently do not give the same sequence.
  for (const CListaPuntos* l : {&m.m_lRodeo, &m.m_lEsquinas}) {
    s.Valor(l->Num());
    for (int32_t i = 0; i < l->Num(); ++i) s.Valor((*l)[i]);
  }
  // Facades: the facade climbed and the one changed to, the partial point and connection point,
  // a facade change's turns, the top's element, the falls' phases and the pad's targets.
  s.Valor(m.m_pFachada ? m.m_pFachada->GetId() : -1);
  s.Valor(m.m_pFachadaDestino ? m.m_pFachadaDestino->GetId() : -1);
  s.Valor(m.m_vDestinoParcial), s.Valor(m.m_vPuntoConexion), s.Valor(m.m_vPivoteCambio);
  for (uint32_t a : {m.m_aGiroDibujoCambio, m.m_aGiroMovimientoCambio, m.m_aGiroDibujoAcumulado,
                     m.m_aGiroMovimientoAcumulado, m.m_aAnguloInicioCambio, m.m_uFramesCambio})
    s.Valor(a);
  s.Valor(m.m_vPosInicioCambio), s.Valor(m.m_fRadioVisualFachada);
  for (int32_t v : {m.m_iTipoObjetivoFachada, m.m_iFaseCaida, m.m_iFaseMuerte}) s.Valor(v);
  for (uint8_t b : {m.m_bElementoArriba, m.m_bConexionLateral, m.m_bFondo, m.m_bSonidoCaida, m.m_bEsquina,
                    m.m_bAterrizajeCaidaPedido, m.m_bAterrizajeMuertePedido, m.m_bPadInput, m.m_bPadVertical,
                    m.m_bPadPositivo, m.m_bObjetivoVerticalPad, m.m_bObjetivoLateralPad, m.m_bDireccionObjetivoPad})
    s.Valor(b);
}

// Declared ahead because SumaSigueScript needs it, while its body stands further down beside the
// script groups, which use it too.
void SumaVariables(SumaHash& s, const CjtoVarScript& v);

// An invasion follower: the edge it is on and the one it chose, each with its direction.
void SumaSeguidorInvasion(SumaHash& s, const CSeguidorInvasion& i) {
  // An edge goes in by id and a missing one as -1. The direction is added in either case, so the
  // number of values stays the same with or without an edge.
  s.Valor(i.GetArista() ? i.GetArista()->iId : -1), s.Valor(i.GetSentido());
  s.Valor(i.GetAristaSiguiente() ? i.GetAristaSiguiente()->iId : -1), s.Valor(i.GetSentidoSiguiente());
  s.Valor(i.EstaInicializado());
}

// A member-script follower: its script and line, the place it comes back to, its call frames and
// the running script's variables.
void SumaSigueScript(SumaHash& s, const CSigueScriptMiembro& f) {
  const TSigueScriptGrabado& d = f.Campos();
  s.Texto(f.GetNombreScript());
  for (int32_t v : {d.iLinea, d.iIdLanzamiento, d.iProfundidad, d.iLinRecont}) s.Valor(v);
  for (uint8_t b : {d.bAlFinal, d.bActPosRecont, d.bActLinRecontTrasPos, d.bActLinRecontCadaLin}) s.Valor(b);
  s.Valor(d.uFlagsReactividad);
  s.Texto(d.pPosRecont ? d.pPosRecont->m_szNombre : "");
  // The depth bounds the loop, so frames beyond it stay out of the sum: with a depth of 2, frames
  // 0 and 1 are read. Scripts are identified by name, since their addresses can change with a
  // load.
  for (int32_t i = 0; i < d.iProfundidad; ++i) s.Valor(d.aMarcos[i].iLinea), s.Texto(NombreScriptONinguno(d.aMarcos[i].pScript, ""));
  // A follower without a variable set adds nothing here, not even a count; one with an empty set
  // adds the 0 that SumaVariables puts first.
  if (const CjtoVarScript* v = f.Variables()) SumaVariables(s, *v);
}

// The moving state of the world fixtures: ladders, doors, ramps, hiding places and wires.
// A German script soldier's state words, flags, nervousness, lamp phase and history cursor.
void SumaAleman(SumaHash& s, const CAlemanScript& c) {
  const TEstadosAleman& e = c.Estados();
  for (int32_t v : {e.eGlobal, e.eIndep, e.eScript, e.eInvasion, e.ePatrulla, e.eSubIndep, e.eSubScript, e.eSubInvasion})
    s.Valor(v);
  s.Valor(c.Flags()), s.Valor(c.Nervioso()), s.Valor(c.TicksNervioso()), s.Valor(c.FaseLinterna());
  // Of the history, the write cursor alone goes in; the entries themselves are not read.
  s.Valor(c.Historial().m_iEscribe);
  s.Valor(c.CuentaDistraccion()), s.Valor(c.PeticionDistraccion());
  // His shooter's state (its weapon list is a cache, rebuilt from his inventory when asked).
  if (const GestorDisparador* d = c.Disparador()) s.Valor(d->m_bOk), s.Valor(d->m_uEstado);
  // The follower is held through a base type. One that is not a CSigueScriptMiembro, or none at
  // all, adds nothing, and the same goes for a missing invasion follower below.
  if (const auto* f = dynamic_cast<const CSigueScriptMiembro*>(c.SigueScript())) SumaSigueScript(s, *f);
  if (const CSeguidorInvasion* i = c.Invasion()) SumaSeguidorInvasion(s, *i);
}

// A scripted ally's mode, state words, crowd type, flags, class and cursor words, parapet and
// pending order.
void SumaAliado(SumaHash& s, const CAliadoScript& c) {
  for (uint32_t v : {c.GetModo(), c.GetEstadoScript(), c.GetEstadoIndep(), c.GetSubEstadoIndep(), c.GetEstadoOrden(),
                     c.GetTipoChusma(), c.GetFlags(), c.GetFlagsCursor()})
    s.Valor(v);
  s.Valor(c.GetClasesVisto()), s.Valor(c.GetClasesBuscadas());
  const TParapeto& p = c.GetParapeto();
  // The parapet's mode, counters, limit and place are read from the structure the behaviour holds,
  // whether or not the ally is at a parapet at the moment.
  s.Valor(p.uModo), s.Valor(p.iContadorA), s.Valor(p.iContadorB), s.Valor(p.iLimite), s.Valor(p.vPos);
  s.Valor(c.ParapetoRoto()), s.Valor(c.GetOrdenPendiente().eVerbo);
  s.Valor(c.GetDisparador().m_bOk), s.Valor(c.GetDisparador().m_uEstado);
  // Its script actions (the running one, each one's state; the ladder's camera angles are view
  // state and stay out), its script sub-state, its senses' choice and its held targets.
  s.Valor(c.GetAccionActual() ? c.GetAccionActual()->GetTipo() : 0);
  // Actions are visited in slot order. One that is not a CAcScriptAliado is passed over, so it
  // shows in the sum just through GetAccionActual above, when it is the running one.
  for (size_t i = 0; i < c.NumAcciones(); ++i)
    if (const auto* a = dynamic_cast<const CAcScriptAliado*>(c.GetAccion(i))) s.Valor(a->GetTipo()), s.Valor(a->GetEstado());
  s.Valor(c.GetSubEstadoScript());
  const C_SentidosChusma& v = c.GetSentidos();
  s.Valor(v.Encontrado()), s.Valor(v.GetTipo()), s.Valor(v.GetPos().vPos);
  // The two held targets go in as positions taken from their descriptors, not as tokens, so what
  // counts is where the target is.
  s.Valor(c.GetTargetSujeto().GetDescriptorPos().vPos), s.Valor(c.GetPrisioneroObjetivo().GetDescriptorPos().vPos);
}

// Tries the fixture classes in turn and sums the state of the first that matches. Any other
// behaviour adds nothing, and so does a null pointer, for which dynamic_cast gives null. As the
// first match wins, a class derived from one tested higher up would be taken by that branch: a
// derived class with state of its own has to be tested before its base.
void SumaFijo(SumaHash& s, const CComportamiento* c) {
  if (auto* e = dynamic_cast<const ComporEscala*>(c)) {
    s.Valor(e->m_iEstado), s.Valor(e->m_iContador), s.Valor(e->m_Info.bDesenrollada), s.Valor(e->m_Info.Altura);
    s.Valor(e->m_Info.nSubiendo), s.Valor(e->m_Info.nBajando), s.Valor(e->m_Info.nParados);
  } else if (auto* p = dynamic_cast<const ComporPuertaSector*>(c)) {
    s.Valor(p->m_iEstado), s.Valor(p->m_iPaso), s.Valor(p->m_Info.offsetAngulo), s.Valor(p->m_Info.bAbierta);
    s.Valor(p->m_fAlturaActual);
  } else if (auto* d = dynamic_cast<const ComporPuertaCorrediza*>(c)) {
    s.Valor(d->m_bAbierta), s.Valor(d->m_nTicksRestantes), s.Valor(d->m_OclusorA.Fijo().m_vPos1);
  } else if (auto* g = dynamic_cast<const ComporPuertaGaraje*>(c)) {
    s.Valor(g->m_Info.iEstado), s.Valor(g->m_Info.iDesp);
  } else if (auto* r = dynamic_cast<const ComporRampa*>(c)) {
    s.Valor(r->m_Info.iEstado), s.Valor(r->m_Info.nTicks), s.Valor(r->m_Info.alturas);
  } else if (auto* h = dynamic_cast<const ComporEsconditeBase*>(c)) {
    // The test is on the base class, so the hiding places derived from it share this branch. Of
    // m_Info.recientes the number of entries counts, not which ones they are.
    s.Valor(h->m_Info.nCuantosHay), s.Valor(h->m_Info.iEstado), s.Valor(h->m_Info.recientes.size());
  } else if (auto* v = dynamic_cast<const ComporVallaElectrificable*>(c)) {
    // m_Chispas adds its size and not its elements, so a spark that appears or goes changes the
    // sum while a change within one does not.
    s.Valor(v->m_Info.bCortada), s.Valor(v->m_Info.bElectrificada), s.Valor(v->m_Chispas.size());
  } else if (auto* a = dynamic_cast<const ComporAlambrada*>(c)) {
    s.Valor(a->m_Info.bRota);
  } else if (auto* k = dynamic_cast<const ComporBotiquin*>(c)) {
    s.Valor(k->m_iDosis);
  }
}

// The explosives, traps, switched fixtures and other world objects: what they do next (no sound
// handles, viewers or stream channels: heard and shown, never waited for).
void SumaObjeto(SumaHash& s, const CComportamiento* c) {
  // Works by first match like SumaFijo. SumaBichoReal offers the same behaviour to both, and a
  // class known to neither simply leaves no trace in them, so a new world object needs a branch in
  // one of these helpers before its state counts.
  if (auto* b = dynamic_cast<const ComporBomba*>(c)) {
    s.Valor(b->m_Info.uFlags), s.Valor(b->m_uTimer);
  } else if (auto* m = dynamic_cast<const ComporMina*>(c)) {
    s.Valor(m->m_Info.uFlags), s.Valor(m->m_bDeboExplosionar), s.Valor(m->m_bOrdenExplotar);
  } else if (auto* n = dynamic_cast<const ComporMinaSubmarina*>(c)) {
    s.Valor(n->m_uEstado), s.Valor(n->m_iEscalaRuta), s.Valor(n->m_iSentidoRuta);
  } else if (auto* r = dynamic_cast<const ComporBarril*>(c)) {
    s.Valor(r->m_bExplotado);
  } else if (auto* k = dynamic_cast<const ComporCepo*>(c)) {
    s.Valor(k->m_bActivado);
  } else if (auto* l = dynamic_cast<const ComporBombilla*>(c)) {
    s.Valor(l->m_bEncendida), s.Valor(l->m_bRota), s.Valor(l->m_iPasoParpadeo), s.Valor(l->m_iValorParpadeo);
    // A bulb without a lamp gives 2, a value that neither a lamp switched off (0) nor one switched
    // on (1) gives.
    s.Valor(l->m_aAnguloGiro), s.Valor(l->m_pFoco ? l->m_pFoco->m_bEncendido : 2);
  } else if (auto* f = dynamic_cast<const ComporBombillaMovil*>(c)) {
    s.Valor(f->m_iEstado), s.Valor(f->m_iEspera), s.Valor(f->m_fParametro), s.Valor(f->m_bEncendida), s.Valor(f->m_bRota);
    // The point the lamp aims at is added when there is a lamp; without one the branch ends with
    // the five values above.
    if (f->m_pFoco) s.Valor(f->m_pFoco->m_vTarget);
  } else if (auto* v = dynamic_cast<const ComporVapor*>(c)) {
    s.Valor(v->m_iEstado), s.Valor(v->m_iCuenta), s.Valor(v->m_iCuentaMantiene), s.Valor(v->m_uFlags);
    // The number of victims goes in, not who they are. What the steam has done to a unit is seen
    // in that unit's own fields, such as its life.
    s.Valor(v->m_Victimas.size());
  } else if (auto* i = dynamic_cast<const ComporInterruptor*>(c)) {
    s.Valor(i->m_Info.bEncendido), s.Valor(i->m_Info.uUso);
  } else if (auto* d = dynamic_cast<const ComporRadio*>(c)) {
    s.Valor(d->m_iEtapa), s.Valor(d->m_bSuscrito);
  } else if (auto* p = dynamic_cast<const ComporPisada*>(c)) {
    s.Valor(p->m_Info.iValor), s.Valor(p->m_Info.iNumero);
  } else if (auto* h = dynamic_cast<const CCache*>(c)) {
    s.Valor(h->m_bHecho);
  }
}

// The animals: their states, timers, chosen units and their own random generators; the dog food's
// counters and whether it gives off its scent.
void SumaAnimal(SumaHash& s, const CComportamiento* c) {
  // Names a unit by its token, so that the same unit gives the same text wherever it lies in
  // memory. A null pointer is allowed, as a victim, owner or target may be missing.
  const auto Token = [&](const CBicho* p) { s.Texto(p ? p->m_szToken : ""); };
  // The seed decides the numbers an animal will draw next. Two worlds that look alike now but
  // would part at the next draw therefore give different values here.
  const auto Azar = [&](const CAleatorio& a) { s.Valor(a.m_bInicializado), s.Valor(a.m_uSemilla); };
  if (auto* d = dynamic_cast<const ComporDoberman*>(c)) {
    s.Valor(d->GetEstado()), s.Valor(d->GetTiempoEnEstado()), s.Valor(d->GetEvento().iTipo);
    // The commas in these statements are comma operators, not argument lists, so the calls run
    // from left to right and the order of the values is fixed.
    Token(d->GetVictima()), Token(d->GetComida()), Azar(d->Aleatorio());
  } else if (auto* t = dynamic_cast<const ComporTiburon*>(c)) {
    s.Valor(t->GetEstado()), s.Valor(t->GetTiempoAcoso()), s.Valor(t->GetEscala()), s.Valor(t->DummyActivo());
    Token(t->GetVictima()), Azar(t->Aleatorio());
  } else if (auto* b = dynamic_cast<const ComporBrosko*>(c)) {
    s.Valor(b->GetEstado()), s.Valor(b->GetCorrer()), s.Valor(b->GetTiempoLadrido()), s.Valor(b->GetTiempoSentado());
    Token(b->GetDueno()), Token(b->GetSilbador()), Azar(b->Aleatorio());
  } else if (auto* k = dynamic_cast<const ComporCocodrilo*>(c)) {
    s.Valor(k->GetEstado()), s.Valor(k->GetEspera()), Token(k->GetVictima()), Token(k->GetAgresor());
  } else if (auto* m = dynamic_cast<const ComporMuneco*>(c)) {
    s.Valor(m->GetEstado()), s.Valor(m->GetContadorDistraccion()), Token(m->GetRatero());
  } else if (auto* p = dynamic_cast<const CComporPolar*>(c)) {
    s.Valor(p->GetEstado()), s.Valor(p->GetFlags()), s.Valor(p->GetTimer()), Token(p->GetObjetivo());
  } else if (auto* f = dynamic_cast<const ComporComidaPerro*>(c)) {
    s.Valor(f->m_Info.iBocados), s.Valor(f->m_Info.iTicksPodrirse), s.Valor(f->m_Info.iTicksVuelo);
    // Whether the scent exists is what counts here; the pointer itself would change from run to
    // run.
    s.Valor(f->m_pOlor != nullptr);
  } else if (auto* n = dynamic_cast<const CComporNino*>(c)) {
    s.Valor(n->GetEstado()), s.Valor(n->GetTipoCentro()), s.Valor(n->GetCentro()), s.Valor(n->ConMisionero());
    s.Valor(n->QuedateDondeEstas()), s.Valor(n->Corre()), s.Valor(n->GetTiempoTirado()), s.Valor(n->NumTransfers());
    Token(n->GetDueno()), Token(n->GetJapones()), Token(n->GetMuerto()), Azar(n->Aleatorio());
  }
}

// The state word of the running action on foot.
void SumaAccionesPie(SumaHash& s, const CAcUsuario* a) {
  // These tests are independent, not an else-if chain: an action that derives from another class
  // listed here adds the values of both lines. A null action fails all the casts and adds nothing.
  if (auto* p = dynamic_cast<const AUIrPegaoAPared*>(a)) s.Valor(p->m_uEstado);
  if (auto* p = dynamic_cast<const AUPegarseABicho*>(a)) s.Valor(p->m_uEstado);
  if (auto* p = dynamic_cast<const AUCruce*>(a)) s.Valor(p->m_uEstado);
  if (auto* p = dynamic_cast<const AUSoltarBicho*>(a)) s.Valor(p->m_uEstado), s.Valor(p->m_bSoltado);
  if (auto* p = dynamic_cast<const AUUsarTransfer*>(a)) s.Valor(p->m_uEstado), s.Valor(p->m_bPasado);
  if (auto* p = dynamic_cast<const AUColarsePorTransfer*>(a)) s.Valor(p->m_uEstado);
  if (auto* p = dynamic_cast<const AUSaltarPorTransfer*>(a)) s.Valor(p->m_uEstado);
  // Besides its stage, looking through a window or door adds what it has blocked and whether it
  // has changed the view, since these are things the action may still have to undo.
  if (auto* p = dynamic_cast<const AUMirarPorTransfer*>(a))
    s.Valor(p->m_uEstado), s.Valor(p->m_bVentanaBloqueada), s.Valor(p->m_bPuertaBloqueada), s.Valor(p->m_bVistaCambiada);
}

// The equipment actions' state and the weapon handler's order, weapon and countdown.
void SumaEquipo(SumaHash& s, const CComporUsuario& c) {
  // The running action may be missing; the cast then gives null and the line is passed over. The
  // same holds for the other action tests in this helper.
  if (auto* p = dynamic_cast<const AUArmaMano*>(c.GetAUActiva()))
    s.Valor(p->m_uEstado), s.Valor(p->m_bEnfundarPendiente), s.Valor(p->m_uTicksEspera);
  if (auto* p = dynamic_cast<const AUUsarBotiquin*>(c.GetAUActiva())) s.Valor(p->m_iEstado), s.Valor(p->m_iCuenta);
  if (auto* p = dynamic_cast<const AUUsarSoplete*>(c.GetAUActiva())) s.Valor(p->m_uEstado), s.Valor(p->m_bHecho);
  if (auto* p = dynamic_cast<const AUForzarCerradura*>(c.GetAUActiva()))
    s.Valor(p->m_uEstado), s.Valor(p->m_bHecho), s.Valor(p->m_bGanzua);
  if (auto* p = dynamic_cast<const AUAbrirCajaFuerte*>(c.GetAUActiva()))
    s.Valor(p->m_uEstado), s.Valor(p->m_iCuenta), s.Valor(p->m_bAbierta);
  if (auto* p = dynamic_cast<const AUSilbato*>(c.GetAUActiva())) s.Valor(p->m_uEstado), s.Valor(p->m_bSilbado);
  if (auto* p = dynamic_cast<const AUUsarRadio*>(c.GetAUActiva())) s.Valor(p->m_uEstado);
  // The weapon handler is summed whether or not an action is running, because its order, reload
  // count and burst belong to the handler and not to the action. A handler of another class adds
  // nothing.
  if (auto* d = dynamic_cast<const CGestorDisparadorAliado*>(c.GetDisparador())) {
    s.Valor(d->m_iEstadoInterno), s.Valor(d->m_iEstadoOrden), s.Valor(d->m_iArma), s.Valor(d->m_iArmaMostrada);
    s.Valor(d->m_bDesenfundada), s.Valor(d->m_bSinTests), s.Valor(d->m_bEnfundarCuandoPueda);
    // The counts decide when the next shot falls, so two worlds that agree on the weapon but are a
    // tick apart in a reload give different values here.
    s.Valor(d->m_iCuentaRecarga), s.Valor(d->m_bRafaga), s.Valor(d->m_iTicksSiguiente), s.Valor(d->m_iDisparosRestantes);
    s.Valor(d->m_aAnguloRafaga), s.Valor(d->m_aPasoRafaga), s.Valor(d->m_fRadioRafaga);
    s.Valor(d->m_vPosObjetivo.x), s.Valor(d->m_vPosObjetivo.y), s.Valor(d->m_vPosObjetivo.z);
  }
}

// The silent actions' state: stage, blow delivered, hidden or buried.
void SumaSigilo(SumaHash& s, const CAcUsuario* a) {
  // Independent tests again, as in SumaAccionesPie. An action class that has no line in any of the
  // three helpers still shows through the type that SumaUsuario adds, but a change of its inner
  // stage does not.
  if (auto* p = dynamic_cast<const AUAcuchillar*>(a))
    s.Valor(p->m_iEstado), s.Valor(p->m_bImpactoDado), s.Valor(p->m_iFrameImpacto);
  if (auto* p = dynamic_cast<const AURomperCuello*>(a)) s.Valor(p->m_iEstado), s.Valor(p->m_bAcechando);
  if (auto* p = dynamic_cast<const AUAtontar*>(a)) s.Valor(p->m_iEstado), s.Valor(p->m_bGolpeDado);
  if (auto* p = dynamic_cast<const AUAmordazar*>(a)) s.Valor(p->m_iEstado);
  if (auto* p = dynamic_cast<const AUUsarJeringuilla*>(a)) s.Valor(p->m_iEstado);
  if (auto* p = dynamic_cast<const AUEsconderse*>(a)) s.Valor(p->m_iEstado), s.Valor(p->m_bEscondido);
  if (auto* p = dynamic_cast<const AUEnterrarse*>(a))
    s.Valor(p->m_iEstado), s.Valor(p->m_bEnterrado), s.Valor(p->m_bVisto);
  if (auto* p = dynamic_cast<const AUPonerseTraje*>(a)) s.Valor(p->m_iEstado);
  if (auto* p = dynamic_cast<const AUEmborrachar*>(a)) s.Valor(p->m_iEstado);
  if (auto* p = dynamic_cast<const AUExaminar*>(a)) s.Valor(p->m_iEstado);
  if (auto* p = dynamic_cast<const AUDistraerAleman*>(a)) s.Valor(p->m_iEstado), s.Valor(p->m_iDistraccion);
}

// A squad member: run mode, body state, hit state, the running action, the pending order, the walk.
void SumaUsuario(SumaHash& s, const CComporUsuario& c) {
  s.Valor(c.m_iModo), s.Valor(c.m_fOxigeno), s.Valor(c.m_fEsfuerzo), s.Valor(c.m_fFrio), s.Valor(c.m_iPeso);
  s.Valor(c.m_iContadorInquieto), s.Valor(c.GetEstadoImpacto()), s.Valor(c.EstaFlasheando());
  // The type goes in for whichever action is running, and 0 when there is none. It tells apart two
  // actions of different type whose stage words happen to be equal, for the helpers below add
  // stages without saying which class they came from.
  s.Valor(c.GetAUActiva() ? c.GetAUActiva()->GetTipo() : 0), s.Valor(int32_t(c.GetOrdenPendiente().eVerbo));
  if (const GestorMovimiento* g = c.GetGestorMovimiento()) s.Valor(g->m_uFlags), s.Valor(g->m_iSecuencia);
  s.Valor(c.VentanaDramaticaAbierta());
  // The same running action is offered to all three helpers and each picks out the classes it
  // knows. They must be called in the same order for both worlds being compared, so keep the calls
  // unconditional.
  SumaAccionesPie(s, c.GetAUActiva());
  SumaEquipo(s, c);
  SumaSigilo(s, c.GetAUActiva());
  s.Texto(c.GetTraje() ? c.GetTraje()->m_szToken : ""), s.Valor(c.GetZonaTraje()), s.Valor(c.m_uFlagsUsuario);
}

// A sight: its switch, kinds, head and phase, and the tokens and near marks of its lists.
void SumaVista(SumaHash& s, const Vista& v) {
  s.Valor(v.m_bInicializado), s.Valor(v.m_uFlags), s.Valor(v.m_bApagar);
  s.Valor(v.m_auPuedeVer[0]), s.Valor(v.m_auPuedeVer[1]);
  // The phase, head angles and night mark exist in the triangular sight alone; another kind of
  // sight adds the common words above and the lists below.
  if (auto* t = dynamic_cast<const VistaTriangular*>(&v))
    s.Valor(t->m_byFase), s.Valor(t->m_aAnguloCabeza), s.Valor(t->m_aInclinacionCabeza), s.Valor(t->m_bNocturna);
  // The current list goes in before the previous one. Either pointer may be null, which the loop
  // condition tests before it asks for the length. An entry whose reference no longer leads to a
  // unit gives an empty text, and its near mark still counts.
  for (const CArrayDin<TBichoVisto>* l : {v.GetVistos(), v.GetVistosAntes()})
    for (int32_t i = 0; l && i < l->Num(); ++i)
      s.Texto((*l)[i].ref ? (*l)[i].ref->m_szToken : ""), s.Valor((*l)[i].byCerca);
  s.Valor(v.GetNumDummiesVistos());
}

// An audible or pending sound event (rings, ages and the dying list are only drawn).
void SumaEvento(SumaHash& s, const EventoSonido& e) {
  s.Valor(e.m_iId), s.Valor(e.m_uCodigo), s.Valor(e.m_vPos), s.Valor(e.m_iVida), s.Valor(e.m_bMuerto);
}

// Hearing: its switch and the ids it hears; smell: its switch and how many trails it smells.
void SumaSentidos(SumaHash& s, const CBicho& u) {
  if (const Oido* o = u.m_pOido) {
    s.Valor(o->EstaActivo());
    // Heard sounds go in by id alone. Their position, code and remaining life are added from the
    // world's own lists of sounds at the end of SumaPorPartes, so repeating them for each listener
    // would say nothing new.
    SumaLista(s, o->GetOidos(), [](SumaHash& s, const EventoSonido& e) { s.Valor(e.m_iId); });
  }
  // For smell the number of trails is enough to change the sum when one is picked up or lost;
  // which trails they are does not go in.
  if (const Olfato* o = u.m_pOlfato) s.Valor(o->EstaActivo()), s.Valor(o->GetNumOlidos());
}

// A vehicle's, lift's, mount's or seat's state: the engine (state, ramp, factor, the one-shot's
// ticks), gears, flags and stillness, the pose its animation manager computed, the passengers in
// transit and the hits counted.
void SumaTransitos(SumaHash& s, const std::vector<CGestorPasajeros::TEntrando>& e,
                   const std::vector<CGestorPasajeros::TSaliendo>& l) {
  // Both sizes come before the entries. One passenger boarding and none leaving starts with 1, 0,
  // the reverse with 0, 1, so the two cases differ even when the passenger and the ticks left are
  // the same.
  s.Valor(e.size()), s.Valor(l.size());
  for (const auto& x : e) s.Valor(x.iTicksRestantes), s.Texto(x.pPasajero ? x.pPasajero->m_szToken : "");
  for (const auto& x : l) s.Valor(x.iTicksRestantes), s.Texto(x.pPasajero ? x.pPasajero->m_szToken : "");
}

// Takes a null manager and adds nothing for it, so the vehicle helpers can pass theirs without a
// test. The exact kind adds whether the vehicle is destroyed and how many hits each entry has
// received, in the order of its entries; another kind stops at the two common values.
void SumaImpactos(SumaHash& s, const CGestorImpactos* g) {
  if (!g) return;
  s.Valor(g->m_bActivo), s.Valor(g->m_iTipoRecepcion);
  if (auto* x = dynamic_cast<const CGestorImpactosExacto*>(g)) {
    s.Valor(x->m_bDestruido);
    for (const auto& e : x->Entradas()) s.Valor(e.iRecibidos);
  }
}

// Takes a pointer because the patrol boat and the vehicle interior may have no turret to hand
// over, in which case nothing is added. The tank and the static gun pass the addresses of objects
// they give by reference.
void SumaGiro(SumaHash& s, const GestorGiros* g) {
  if (g) s.Valor(g->m_eEstado), s.Valor(g->m_aAngulo), s.Valor(g->m_aVelAngular), s.Valor(g->m_bSentido);
}

// Shared by the animation managers of the tank and the patrol boat. The counter goes in beside the
// three computed values, so two hulls in the same pose at different points of their swing still
// differ.
void SumaBalanceo(SumaHash& s, const TBalanceoVehiculo& b) {
  s.Valor(b.iContador), s.Valor(b.fCabeceo), s.Valor(b.fBalanceo), s.Valor(b.fAltura);
}

// Shared by the animation managers of the patrol boat and the static gun: how far the sweep has
// got, its full width and the spacing of its shots.
void SumaRafaga(SumaHash& s, const TRafagaVehiculo& r) {
  s.Valor(r.aBarrido), s.Valor(r.aTotal), s.Valor(r.iDesdeUltima), s.Valor(r.iIntervalo);
}

// The tank, the patrol boat, the static gun and the vehicle interior with its seats and hatch.
void SumaVehiculoArmado(SumaHash& s, const CComportamiento* c) {
  // Stands apart from the chain below, so that one behaviour can add both the state common to
  // armed vehicles and that of its own class. Making it the first link of the chain would drop the
  // turret and animation values of whatever matched it.
  if (auto* v = dynamic_cast<const CVehiculoArmado*>(c)) {
    const GestorEstadosVehiculo& e = v->Estados();
    s.Valor(e.GetEstado()), s.Valor(e.GetFrecuencia()), s.Valor(e.GetTicksSonido());
    s.Valor(v->Marcha()), s.Valor(v->Funcional()), s.Valor(v->MarchaAtras()), s.Valor(v->PeticionDisparo());
    s.Valor(v->EsperaDisparo()), s.Valor(v->AnimacionCacheada()), s.Valor(v->PuntoApuntado());
    if (v->Pasajeros()) SumaTransitos(s, v->Pasajeros()->Entrando(), v->Pasajeros()->Saliendo());
    SumaImpactos(s, v->Impactos());
  }
  if (auto* t = dynamic_cast<const ComporTanque*>(c)) {
    SumaGiro(s, &t->Torreta()), SumaGiro(s, &t->Canion()), s.Valor(t->Apuntando());
    // The animation manager may be missing, and then the turret, the gun and the aiming flag are
    // all that the tank adds beyond the common state.
    if (const CGestorAnimTanque* a = t->Animacion()) {
      s.Valor(a->Disparando()), s.Valor(a->RecibiendoCanonazo()), s.Valor(a->Explotando()), s.Valor(a->TicksVuelo());
      s.Valor(a->ImpactoHecho()), s.Valor(a->Oruga(0)), s.Valor(a->Oruga(1)), s.Valor(a->Retroceso());
      s.Valor(a->AlturaCasco()), s.Valor(a->PosTapa());
      SumaBalanceo(s, a->Balanceo());
    }
  } else if (auto* p = dynamic_cast<const ComporPatrullera*>(c)) {
    // Two values with the same getter name come from different objects: this one is the
    // behaviour's, the one inside the block is the animation manager's, and they need not agree.
    SumaGiro(s, p->Torreta()), s.Valor(p->GetDisparo());
    if (const CGestorAnimPatrullera* a = p->Animacion()) {
      s.Valor(a->GetDisparo()), s.Valor(a->TicksSecuencia()), s.Valor(a->AlturaCasco());
      SumaRafaga(s, a->Rafaga()), SumaBalanceo(s, a->Balanceo());
    }
  } else if (auto* g = dynamic_cast<const ComporCanionEstatico*>(c)) {
    SumaGiro(s, &g->Giro()), s.Valor(g->GetEstado()), s.Valor(g->EsperaDisparo()), s.Valor(g->DisparoSoltado());
    if (const CGestorAnimCanionEstatico* a = g->Animacion()) {
      s.Valor(a->GetEstado()), s.Valor(a->TicksVuelo()), s.Valor(a->ImpactoHecho());
      SumaRafaga(s, a->Rafaga());
    }
  } else if (auto* i = dynamic_cast<const ComporInteriorVehiculo*>(c)) {
    s.Valor(i->GetEstado()), s.Valor(i->Ocupantes()), s.Valor(i->Aliados()), s.Valor(i->Tapa().fValor);
    s.Valor(i->Tapa().iContador), SumaGiro(s, i->Torreta());
  } else if (auto* a = dynamic_cast<const CAsientoInterior*>(c)) {
    // The seat adds its own state and its occupant, by token. The interior above adds the numbers
    // of occupants and allies, so a change of place between two seats shows here and not there.
    s.Valor(a->GetEstado());
    s.Texto(a->Ocupante() ? a->Ocupante()->m_szToken : "");
  } else if (auto* h = dynamic_cast<const ComporEscotilla*>(c)) {
    s.Valor(h->GetEstado()), s.Valor(h->Tapa().fValor);
  }
}

// Handles the truck, the lift, the mount and the seat itself and passes whatever is left, null
// included, to SumaVehiculoArmado. A class that derives from one of the four never gets there, so
// an armed vehicle built on one of them would need to be tested first.
void SumaVehiculo(SumaHash& s, const CComportamiento* c) {
  if (auto* v = dynamic_cast<const CComporCamion*>(c)) {
    const GestorEstadosVehiculo& e = v->Estados();
    s.Valor(e.GetEstado()), s.Valor(e.GetBucleRampa()), s.Valor(e.GetFrecuencia()), s.Valor(e.RampaEnCurso());
    s.Valor(e.GetTicksSonido()), s.Valor(e.GetNumHistorial());
    s.Valor(v->Marcha()), s.Valor(v->Configurado()), s.Valor(v->MarchaAtras()), s.Valor(v->PeticionArmada());
    s.Valor(v->AnimacionCacheada()), s.Valor(v->Estropeado()), s.Valor(v->ControlTeclas());
    // Without an animation manager the pose is left out, and the passengers and hits below are
    // still added.
    if (const CGestorAnimVehiculo* a = v->Animacion()) {
      s.Valor(a->GetFactorVolante()), s.Valor(a->GetGiroRuedaDelantera()), s.Valor(a->GetCabeceoTotal());
      s.Valor(a->GetBalanceoTotal()), s.Valor(a->GetAlturaCasco()), s.Valor(a->GetEstadoDerrape());
      s.Valor(a->GetAnguloDerrape());
      // The wheels' turns are summed one by one in index order up to NUM_RUEDAS, after the angles
      // that belong to the vehicle as a whole.
      for (int32_t i = 0; i < CGestorAnimVehiculo::NUM_RUEDAS; ++i) s.Valor(a->GetGiroRueda(i));
    }
    if (const CGestorPasajerosVehiculo* p = v->Pasajeros()) SumaTransitos(s, p->Entrando(), p->Saliendo());
    SumaImpactos(s, v->Impactos());
  } else if (auto* a = dynamic_cast<const CComporAscensor*>(c)) {
    s.Valor(a->Info().bSeMueve), s.Valor(a->Info().bPuedeSubir), s.Valor(a->Info().bPuedeBajar);
    s.Valor(a->AnimacionCacheada());
    if (a->Pasajeros()) SumaTransitos(s, a->Pasajeros()->Entrando(), a->Pasajeros()->Saliendo());
  } else if (auto* m = dynamic_cast<const CComporElefante*>(c)) {
    // The mount has no engine or gears to add: its configuration, movement and key control take
    // their place, followed by passengers and hits as for the truck.
    s.Valor(m->Configurado()), s.Valor(m->SeMueve()), s.Valor(m->Parandose()), s.Valor(m->ControlTeclas());
    if (m->Pasajeros()) SumaTransitos(s, m->Pasajeros()->Entrando(), m->Pasajeros()->Saliendo());
    SumaImpactos(s, m->Impactos());
  } else if (auto* b = dynamic_cast<const CComporAsiento*>(c)) {
    if (b->Pasajeros()) SumaTransitos(s, b->Pasajeros()->Entrando(), b->Pasajeros()->Saliendo());
  } else {
    SumaVehiculoArmado(s, c);
  }
}

// A patrol soldier: its state, flags, order, target count and its sub-objects' states.
void SumaPatrullero(SumaHash& s, const CPatrullero& c) {
  s.Valor(c.GetEstado()), s.Valor(c.GetFlags()), s.Valor(c.GetListasGuardadas());
  // The order is summed field by field rather than as a block of memory, since it holds pointers:
  // the unit and the target go in as tokens, and either may be missing.
  const TOrdenPatrulla& o = c.GetOrden();
  s.Valor(o.Tipo), s.Valor(o.Angulo), s.Valor(o.Tiempo), s.Valor(o.Postura), s.Valor(o.DescPos.vPos);
  s.Valor(o.Velocidad), s.Valor(o.Corriendo), s.Texto(o.Bicho ? o.Bicho->m_szToken : "");
  s.Texto(o.Target.GetBicho() ? o.Target.GetBicho()->m_szToken : "");
  s.Texto(c.GetTargetContado() ? c.GetTargetContado()->m_szToken : "");
  const GestorMovimiento& g = c.GetGestorMovimiento();
  s.Valor(g.m_uFlags), s.Valor(g.m_iSecuencia), s.Valor(g.m_iContador);
  // The shooter, death, animation player and lookout objects each add one state word. A change
  // deeper inside one of them goes unseen here until that word changes.
  s.Valor(c.GetDisparador().GetEstado()), s.Valor(c.GetMuerte().GetEstado()), s.Valor(c.GetReproductor().GetEstado());
  s.Valor(c.GetVigilador().GetEstadoEjecucion()), s.Valor(c.GetIcono().m_iContador);
}

// A patrol: its state, modes, counters, members, route position, event, generator and senses.
void SumaPatrulla(SumaHash& s, const EntePatrulla& p) {
  s.Valor(p.GetEstado()), s.Valor(p.GetModo()), s.Valor(p.GetEstadoBase()), s.Valor(p.GetContador());
  s.Valor(p.GetNerviosos()), s.Valor(p.GetSinFallos()), s.Valor(p.GetCantSenuelos()), s.Valor(p.GetFilaReorganizar());
  s.Valor(p.GetCantBichos());
  // Members go in by slot, so the same soldiers in another arrangement give another sequence. An
  // empty slot still adds a text, which keeps the later members at their own place in the
  // sequence.
  for (uint32_t i = 0; i < p.GetCantBichos(); ++i) s.Texto(p.GetMiembro(i) ? p.GetMiembro(i)->m_szToken : "");
  const TPosRuta& r = p.GetPosRuta();
  // The route is identified by name; the stop and the direction on it are added even when there is
  // no route.
  s.Texto(r.pRuta ? r.pRuta->szNombre : ""), s.Valor(r.iEscala), s.Valor(r.iSentido);
  const EventoSentidos& e = p.GetEventoActual();
  s.Valor(e.m_iTipo), s.Texto(e.m_pBicho ? e.m_pBicho->m_szToken : ""), s.Valor(e.m_Pos.vPos);
  s.Valor(p.GetAleatorio().m_uSemilla);
  const Sentidos& t = p.GetSentidos();
  // The two ignore lists add their sizes, not their contents, whereas the m_abyIgnora bytes are
  // added one by one.
  s.Valor(t.m_uPrioridadIgnorada), s.Valor(t.m_aIgnorados.size()), s.Valor(t.m_aBichosIgnorados.size());
  for (uint8_t b : t.m_abyIgnora) s.Valor(b);
  if (const CSeguidorInvasion* i = p.GetSeguidorInvasion()) SumaSeguidorInvasion(s, *i);
  s.Valor(p.GetPasoInvasion().iTipo), s.Valor(p.GetPasoInvasion().Pos.vPos);
}

// A real unit: its side, flashing, staged move, transfers and cabins, motor, patroller and the
// sequence and frame its animation plays; its published kind and a fixture's moving state.
// The rail drivers: their state words, followers and turret controllers.
void SumaPatrullajeRail(SumaHash& s, const PatrullajeRail* p) {
  // A driver may have no rail patrol, and null adds nothing. The patrol record is optional in its
  // turn: without it the six values above are added and the stop on the route is left out.
  if (!p) return;
  s.Valor(p->m_eEstado), s.Valor(p->m_eStatus), s.Valor(p->m_iTransito), s.Valor(p->m_bPausado), s.Valor(p->m_iEspera);
  s.Valor(p->m_bApuntando);
  if (const RecPatrullaRail* r = p->GetRecPatrulla()) s.Valor(r->m_iEscala);
}

// Null is allowed, as the drivers pass on whatever their getter returns. The remembered angle is
// included because it can still steer the turret later, whatever the present state.
void SumaVigiladorTorreta(SumaHash& s, const CVigiladorTorreta* v) {
  if (v) s.Valor(v->m_iOcupado), s.Valor(v->m_eEstado), s.Valor(v->m_eOrden), s.Valor(v->m_aRecordado);
}

// Sums the first driver class that matches, so a driver derived from one tested earlier would be
// taken by that branch. The German driver and the boat's driver share the rail patrol and turret
// helpers; the plain rail driver adds the flags of its route follower instead, when it has one.
void SumaConductores(SumaHash& s, const CComportamiento* c) {
  if (auto* r = dynamic_cast<const CComporConductorRailes*>(c)) {
    s.Valor(r->m_bPrimerTick), s.Valor(r->m_aBarrido), s.Valor(r->m_bEnfrentado), s.Valor(r->m_bFuncionando);
    if (const RutasGrafo* g = r->GetRutas())
      s.Valor(g->m_bSiguiendo), s.Valor(g->m_bYendoAPunto), s.Valor(g->m_bFrenado), s.Valor(g->m_iSigArista);
  } else if (auto* a = dynamic_cast<const ComporConductorAleman*>(c)) {
    s.Valor(a->m_eEstado), s.Valor(a->m_eSubEstado), s.Valor(a->m_iCuentaMirando);
    SumaPatrullajeRail(s, a->GetPatrullaje()), SumaVigiladorTorreta(s, a->GetVigilador());
  } else if (auto* b = dynamic_cast<const ComporConductorPatrullera*>(c)) {
    s.Valor(b->m_eEstado), s.Valor(b->m_uPeticiones), s.Valor(b->m_iRecarga), s.Valor(b->m_fAnguloBarrido);
    SumaPatrullajeRail(s, b->GetPatrullaje()), SumaVigiladorTorreta(s, b->GetVigilador());
  } else if (auto* k = dynamic_cast<const ComporCopilotoAleman*>(c)) {
    s.Valor(k->m_eEstado), s.Valor(k->m_eSubEstado);
  }
}

// Adds the members of CBicho itself, then the components hanging from it, then the behaviour. The
// behaviour pointer is offered to one family helper after another, and those that do not know its
// class add nothing, so no switch on the unit's kind is needed. A behaviour that no helper knows
// counts through the unit's own fields alone.
void SumaBichoReal(SumaHash& s, const CBicho& u) {
  s.Valor(u.m_eBando);
  s.Valor(u.m_uFlagsFlasheo);
  s.Valor(u.m_iTicksFlasheo);
  s.Valor(u.m_bPosPendiente);
  s.Valor(u.m_iTransferAUsar);
  s.Texto(u.m_pTransferAUsar ? u.m_pTransferAUsar->m_szToken : "");
  s.Texto(u.m_pHabitaculoDentro ? u.m_pHabitaculoDentro->m_szToken : "");
  s.Texto(u.m_pContenidoEn ? u.m_pContenidoEn->m_szToken : "");
  for (const CBicho* p : {u.m_pVentanaMirada, u.m_pPuertaMirada, u.m_pEscalaMirada, u.m_pAccesoEscalaMirado})
    s.Texto(p ? p->m_szToken : "");
  // The part common to all motors comes first, then the walker's or the rail motor's own. A motor
  // of another class stops at the common part, and a unit without a motor adds nothing here.
  if (u.m_pMotor) SumaMotor(s, *u.m_pMotor);
  if (auto* m = dynamic_cast<const MotorPeaton*>(u.m_pMotor)) SumaPeaton(s, *m);
  if (auto* m = dynamic_cast<const MotorRailes*>(u.m_pMotor)) {
    s.Valor(m->m_iEstado), s.Valor(m->m_fParamDestino), s.Valor(m->m_fVelocidad);
    // The place on the rails is an edge id, -1 when off the graph, with the parameter along the
    // edge and the direction. The same parameter on another edge is thus a different place.
    s.Valor(m->m_PosRail.pArista ? m->m_PosRail.pArista->iId : -1), s.Valor(m->m_PosRail.fParam);
    s.Valor(m->m_PosRail.bSentido);
  }
  if (u.m_pVista) SumaVista(s, *u.m_pVista);
  SumaSentidos(s, u);
  s.Valor(u.m_eTipoInfoEspecial), s.Valor(u.m_uFlagsUsable), s.Valor(u.m_uFlagsCogible);
  SumaFijo(s, u.m_pComportamiento);
  SumaVehiculo(s, u.m_pComportamiento);
  SumaObjeto(s, u.m_pComportamiento);
  SumaAnimal(s, u.m_pComportamiento);
  SumaConductores(s, u.m_pComportamiento);
  if (auto* c = dynamic_cast<const CPatrullero*>(u.m_pComportamiento)) SumaPatrullero(s, *c);
  if (auto* c = dynamic_cast<const CComporUsuario*>(u.m_pComportamiento)) SumaUsuario(s, *c);
  if (auto* c = dynamic_cast<const CAlemanScript*>(u.m_pComportamiento)) SumaAleman(s, *c);
  if (auto* c = dynamic_cast<const CAliadoScript*>(u.m_pComportamiento)) SumaAliado(s, *c);
  // Absent for the animators that ControladorGuardado rules out. Adding their frames would make a
  // world differ from its own reload, because they start their idle cycle afresh.
  if (const CCtrlAnim* c = ControladorGuardado(u)) {
    s.Valor(c->GetIndiceSecuencia());
    s.Valor(c->GetFrame());
  }
  // The threat tally.
  if (const CEncuesta* e = u.m_pEncuesta) {
    s.Valor(e->m_uFlags);
    s.Valor(e->m_iDisparan);
    s.Valor(e->m_iApuntan);
    s.Valor(e->m_iTargetDe);
  }
}

// The entry point for one unit. The fields of IBicho come first, then the optional hook, and the
// long part follows just for objects that really are a CBicho, so simpler implementations of the
// interface can be summed too.
void SumaBicho(SumaHash& s, const IBicho& b) {
  s.Texto(b.m_szToken);
  s.Valor(b.m_Pos.vPos);
  s.Valor(b.m_uFlagsListas);
  s.Valor(b.m_uFlagsListas2);
  s.Valor(b.m_uFlagsBicho);
  s.Valor(b.m_aAngulo);
  s.Valor(b.m_iVida);
  s.Valor(b.m_iVidaInicial);
  s.Valor(b.m_eEstadoFisico);
  s.Valor(b.m_iEscenario);
  // A program-wide hook, called when set, that can add values of its own between the common fields
  // and the unit's details. Two sums can be compared only if the same hook, or none, was in place
  // for both.
  if (g_fnSumaBicho) g_fnSumaBicho(s, b);
  if (auto* u = dynamic_cast<const CBicho*>(&b)) SumaBichoReal(s, *u);
}

// The mission logic's flags, rule counts, end-of-mission words and score time.
void SumaIntendencia(SumaHash& s, CIntendencia& i) {
  // The flags, rules, end of mission and score are dereferenced without a test, so the mission
  // logic must be set up before a world that has one is summed.
  for (const auto& f : i.GetFlags()->m_Flags) s.Valor(f.bValor);
  // The number of runs goes in beside the switch: an active rule that has fired once and one that
  // has fired twice look the same by their switch and differ by this count.
  for (const auto& r : i.GetReglas()->m_Reglas) s.Valor(r->m_bActiva), s.Valor(r->m_nVecesEjecutada);
  const CFinalMision& f = *i.GetFinalMision();
  s.Valor(f.m_bHayMsgRetardado), s.Valor(f.m_iTiempoRetardo), s.Valor(f.m_bTodosVipsEnLugarHuida);
  s.Valor(f.m_bOBESConseguidos);
  s.Valor(i.GetScore()->m_iTicks);
}

// The script groups: each group's run state, public flags, queued launches and members (by name,
// kind and death), its script's call stack, and the values of every variable set.
void SumaVariables(SumaHash& s, const CjtoVarScript& v) {
  s.Valor(v.GetNum());
  for (int32_t i = 0; i < v.GetNum(); ++i) {
    // The buffer is cleared for each variable, so one without data gives an empty text and not
    // what the previous variable left behind. Values are compared as the text the data object
    // writes into these 512 bytes, which lets variables of different types share one path.
    char sz[512] = {};
    if (const ContenedorDatoScript* d = v.GetVar(i)->m_pDato.get()) d->Texto(sz, sizeof sz);
    s.Texto(sz);
  }
}
void SumaGruposScript(SumaHash& s, GestorGruposScript& g) {
  s.Valor(g.m_bFallido);
  // The global set comes first, and each group's own set follows that group's state, so the same
  // value held globally and held by a group lies at a different place in the sequence.
  SumaVariables(s, g.GetVariablesGlobales());
  s.Valor(g.GetNumGrupos());
  for (int32_t i = 0; i < g.GetNumGrupos(); ++i) {
    GrupoScript& p = *g.GetGrupo(i);
    for (uint8_t b : {p.m_bIniciado, p.m_bEsperando, p.m_bTerminado, p.m_bNoFuncional, p.m_bLineaPosicionada})
      s.Valor(b);
    // Calls and members share this list because they are all of one integer type. The timer and
    // the counts are included since they decide when the group goes on, even while its line stays
    // the same.
    for (int32_t v : {p.m_iLineaActual, p.m_nOn, p.m_iTimer, p.m_iContadorDisparos, p.m_eMotivoEspera,
                      p.NumLanzamientosPendientes(), p.GetScriptDeGrupo().m_iProfundidad})
      s.Valor(v);
    s.Valor(p.GetFlagsEstadoPublico());
    const ListaMiembrosGrupo& l = p.GetMiembros();
    s.Valor(l.GetNum());
    for (int32_t k = 0; k < l.GetNum(); ++k) {
      // A member is identified by name and kind; its death is asked for separately, because a dead
      // member can still be in the list.
      s.Texto(l.GetMiembro(k)->m_szNombre);
      s.Valor(l.GetMiembro(k)->m_iTipo);
      s.Valor(l.GetMiembro(k)->Muerto());
    }
    SumaVariables(s, p.GetVariables());
  }
}

// The pooled path tools in slot order: status, route, where the follower is on it and the
// transfers it has still to reserve.
void SumaPathTools(SumaHash& s) {
  // The pool is program-wide and not part of the world handed to SumaMundo, so a sum has to be
  // taken while the pool still belongs to that world. Slots are dereferenced without a test and
  // must exist up to the count.
  s.Valor(PM_GetPathToolCount());
  for (int32_t i = 0; i < PM_GetPathToolCount(); ++i) {
    const PathToolBuscador& t = *PM_GetPathTool(i);
    for (int32_t v : {t.m_eEstado, t.m_iMovilidad, t.m_nTicks, t.m_iUltimoTick, t.m_Seguidor.m_eEstado,
                      t.m_Seguidor.m_iPasoPuerta, t.m_Seguidor.m_nTransfersRestantes})
      s.Valor(v);
    s.Valor(t.m_Seguidor.m_uUltimoTransferReservado);
    s.Valor(t.m_bRutaActiva);
    s.Valor(t.m_Path.m_nNodos);
    s.Valor(t.m_Seguidor.m_uNodoActual);
    // Of the route's nodes, just the one numbered m_nNodos adds its crossing point: with a count
    // of 3 that is Nodo(3). A route with no nodes has nothing to read and is covered by its count
    // of 0.
    if (t.m_Path.m_nNodos) s.Valor(t.m_Path.Nodo(t.m_Path.m_nNodos).m_vPuntoCruce);
  }
  // The facade path tools: their status, exit and the feeder's place along the facade path.
  s.Valor(FPT_Count());
  for (int32_t i = 0; i < FPT_Count(); ++i) {
    const FachadaPathTool& t = *FPT_Get(i);
    // The flags are cast to int32_t so that the braced list has a single type and compiles
    // together with the integer fields.
    for (int32_t v : {t.m_iEstado, t.m_iTipoFinal, int32_t(t.m_bEnMarcha), int32_t(t.m_bOrdenFinalDada)}) s.Valor(v);
    // Feeder and path are owned separately and either can be missing. A tool between orders may
    // thus add its four status values and nothing more.
    if (const AlimentadorFachada* a = t.m_pAlimentador.get())
      for (int32_t v : {a->m_iEstado, a->m_iSiguiente, int32_t(a->m_bAlimentando), int32_t(a->m_bOrdenFinalDada)})
        s.Valor(v);
    if (const CCaminoFachada* c = t.m_pCamino.get()) {
      s.Valor(c->GetNumPuntos());
      // A point of the path goes in as the id of its facade, or -1 when it lies on none, so the
      // sum follows the sequence of facades and not exact positions.
      for (const TPuntoCaminoFachada& p : c->m_Puntos) s.Valor(p.pFachada ? p.pFachada->GetId() : -1);
    }
  }
}

// The route graphs' switched-off edges and manoeuvre groups. The search stamps are left out: they
// are a search's scratch, not saved (the graphs are read again on a load), and no result reads a
// stale one, so a quick load would differ on them alone.
void SumaGrafosRutas(SumaHash& s, const CGrafosRutas& g) {
  // Graphs and their edges are taken in stored order after the number of graphs, so switching off
  // the third edge of one graph does not give the same sequence as switching off the third edge of
  // another.
  s.Valor(g.m_Grafos.size());
  for (const auto& grafo : g.m_Grafos)
    for (const TAristaRuta& a : grafo->m_Aristas) s.Valor(a.bHabilitada), s.Valor(a.iComponente);
}

// The invasion map's edges: weight, flags and kind.
void SumaMapaInvasion(SumaHash& s, const MI_Mapa& m) {
  // The edges are read by index from 0 up to the map's own count and dereferenced at once, so
  // every index below that count must lead to an edge.
  s.Valor(m.NumAristas());
  for (uint32_t i = 0; i < m.NumAristas(); ++i) {
    const MI_Arista& a = *m.GetArista(i);
    s.Valor(a.uPeso), s.Valor(a.uFlags), s.Valor(a.eTipo);
  }
}

// The pooled route path tools in slot order: status, the feeder's place on its route, the route.
void SumaPathToolsRutas(SumaHash& s) {
  // Also a program-wide pool, with the same need as in SumaPathTools: it must still hold the tools
  // of the world being summed.
  s.Valor(PathToolRutas::Cuenta());
  for (int32_t i = 0; i < PathToolRutas::Cuenta(); ++i) {
    const PathToolRutas& t = *PathToolRutas::Get(i);
    s.Valor(t.m_bInicializado), s.Valor(t.m_eEstado), s.Valor(t.m_bEnMarcha), s.Valor(t.m_bPausado);
    if (const AlimentadorRuta* a = t.GetAlimentador())
      s.Valor(a->m_eEstado), s.Valor(a->m_bEnMarcha), s.Valor(a->m_bUltimoDado), s.Valor(a->m_iSiguiente);
    // The route is the sequence of its edge ids. Together with the feeder's next index it tells
    // how much of the route is still to be driven.
    if (const CaminoRutas* c = t.GetCamino())
      for (int32_t iId : c->m_Aristas) s.Valor(iId);
  }
}

// A sector by its map and number (addresses change with a load).
void SumaSector(SumaHash& s, const CMundo& m, const CSector* p) {
  // No sector gives -1 twice. A sector in a world without a map collection gives -1 for the map
  // and still its own number.
  s.Valor(p && m.m_pMapasSectores ? m.m_pMapasSectores->GetIndice(p->m_pMapa) : -1);
  // The cast to a signed 64-bit type keeps the -1 for no sector apart from a large unsigned index.
  s.Valor(p ? int64_t(p->m_nIndice) : -1);
}

// Each map's named zones and each sector's zone bits: the floating zones the mission cuts into
// the maps, besides the map files' own.
void SumaZonasMapas(SumaHash& s, const CMundo& m) {
  const CMapasSectores* pMapas = m.m_pMapasSectores;
  s.Valor(pMapas ? pMapas->m_nMapas : 0u);
  // The pointer is tested in the loop condition, so a world without maps adds the 0 above and ends
  // there.
  for (uint32_t i = 0; pMapas && i < pMapas->m_nMapas; ++i) {
    const CMapaSectores& mapa = *pMapas->GetMapa(int32_t(i));
    s.Valor(mapa.m_nZonas), s.Valor(mapa.m_nZonasUsadas), s.Valor(mapa.m_nZonasLibres);
    // Slots go in by position with their used mark, so a zone that is released or moves to another
    // slot changes the values even if the counts stay the same.
    for (uint32_t k = 0; k < mapa.m_nZonas; ++k) s.Texto(mapa.GetZona(k)->m_szNombre), s.Valor(mapa.GetZona(k)->m_bUsada);
    // The sectors' bits are needed besides the zone table: a floating zone laid over other sectors
    // of the map can keep its name and slot and differ here alone.
    for (uint32_t k = 0; k < mapa.GetNumSectores(); ++k) s.Valor(mapa.GetSectorPorIndice(k)->m_uZonas);
  }
}

// The lost zones (zone, scenario, id, points) and the exit points.
void SumaZonasPerdidasYSalidas(SumaHash& s, const CMundo& m) {
  const CZonasPerdidasAlemanes* z = m.m_pZonasPerdidasAlemanes;
  // -1 means there is no object for the lost zones, as opposed to one that holds 0 zones.
  s.Valor(z ? z->m_nZonas : -1);
  for (int32_t i = 0; z && i < z->m_nZonas; ++i) {
    const TZonaPerdida& p = z->m_aZonas[size_t(i)];
    s.Valor(p.m_iZona), s.Valor(p.m_iEscenario), s.Valor(p.m_iId), s.Valor(p.m_bValida), s.Valor(p.m_nPuntos);
    for (const TVector3& v : p.m_pPuntos) s.Valor(v);
  }
  if (z) for (int32_t n : z->m_aNumZonasPorEscenario) s.Valor(n);
  // The count is taken as 0 when there is no array, so a number left in m_iNumExitPoints without
  // its points neither counts nor leads the loop to a null pointer.
  s.Valor(m.m_pExitPoints ? m.m_iNumExitPoints : 0);
  for (int32_t i = 0; m.m_pExitPoints && i < m.m_iNumExitPoints; ++i)
    s.Valor(m.m_pExitPoints[i].vPos), SumaSector(s, m, m.m_pExitPoints[i].pSector);
}

}  // namespace

// Sums one unit from a fresh state, with the same fields and the same hook as in the sum of the
// world. Its place in the world's lists does not enter, so the result can be used to find which
// unit differs once the whole sums do.
uint64_t SumaBichoSolo(const IBicho& b) {
  SumaHash s;
  SumaBicho(s, b);
  return s.h;
}

namespace {

// The checksum in its parts' order; each part's name is handed to the mark with the sum so far.
template <class F>
uint64_t SumaPorPartes(const CMundo& m, F marca) {
  SumaHash s;
  // A unit is summed in full for each list that holds it: one that is in three of these lists goes
  // in three times. This makes membership and order in the lists count as well as the state of the
  // units. The number of pending changes follows each list, because those will alter it later.
  for (const CListaDiferida<IBicho*>* l : {&m.m_lBichos, &m.m_lBichosSele, &m.m_lBichosVisi, &m.m_lBichosChoc,
                                          &m.m_lBichosOclu, &m.m_lBichosEsqu, &m.m_lBichosEjec}) {
    SumaLista(s, l->m_Lista, SumaBicho);
    s.Valor(l->NumPendientes());
  }
  // The mark receives the running sum, which is not restarted between parts. A difference in the
  // units therefore carries on into the later marks, and the first mark that differs names the
  // part to look at.
  marca("units and lists", s.h);
  SumaLista(s, m.m_lEntes, [](SumaHash& s, const Ente& e) {
    // These three values go in for any entity. A patrol then adds its whole state, while entities
    // of other classes stop here.
    s.Texto(e.m_szToken), s.Valor(e.m_uFlags), s.Valor(e.m_bInicializado);
    if (auto* p = dynamic_cast<const EntePatrulla*>(&e)) SumaPatrulla(s, *p);
  });
  marca("entities", s.h);
  SumaLista(s, m.m_lBalas, [](SumaHash& s, const CBala& b) {
    s.Valor(b.m_vPos);
    s.Valor(b.m_iTicksDesdeLanzamiento);
    s.Valor(b.m_bHaImpactado);
    s.Valor(b.m_bVolando);
    s.Valor(b.m_bTerminada);
    s.Valor(b.m_bTestImpacto);
    // The ticks left go in beside the ticks flown, so a bullet's remaining path counts as well as
    // its present place.
    s.Valor(b.m_uTicksRestantes);
    s.Valor(b.m_iFilaImpacto);
    s.Valor(b.GetBando());
  });
  // An effect adds no more than whether it has finished, and an explosion its ticks; with the
  // length that SumaLista puts first, a world with one effect more still differs.
  SumaLista(s, m.m_lEfectos, [](SumaHash& s, const CEfectoMundo& e) { s.Valor(e.m_bTerminado); });
  SumaLista(s, m.m_lExplosiones, [](SumaHash& s, const CExplosion& e) { s.Valor(e.m_uTicks); });
  // The switched cables: live or dead.
  SumaLista(s, m.m_lCables, [](SumaHash& s, const ICable& c) {
    // A cable of another class adds nothing of its own but is still part of the list's count.
    if (auto* k = dynamic_cast<const CCable*>(&c)) s.Valor(k->EstaElectrificado());
  });
  if (auto* g = dynamic_cast<const CGranadasPendientes*>(m.m_pLanzadorGranadas))
    SumaLista(s, g->Granadas(), [](SumaHash& s, const TGranadaPendiente& p) { s.Valor(p.Pos.vPos), s.Valor(p.iEspoleta); });
  marca("bullets, effects, explosions, cables and grenades", s.h);
  // Queued messages and door changes add just how many are waiting, while the recorded sector
  // changes add their flags one by one in the order recorded.
  s.Valor(m.m_MensajesDiferidos.NumEnCola());
  for (int32_t i = 0; i < m.m_CambiosSectores.m_Registro.Num(); ++i) s.Valor(m.m_CambiosSectores.m_Registro[i].uFlags);
  s.Valor(m.m_lCambiosSectorPuerta.Num());
  marca("queued messages and sector changes", s.h);
  // The world holds this part, and several below, through a base pointer. When it is null or of
  // another class the part adds nothing, but its mark is still made, so SumaMundoPorPartes gives
  // the same 12 entries for any world.
  if (auto* i = dynamic_cast<CIntendencia*>(m.m_pIntendencia)) SumaIntendencia(s, *i);
  marca("mission logic", s.h);
  if (auto* g = dynamic_cast<GestorGruposScript*>(m.m_pGruposScript)) SumaGruposScript(s, *g);
  marca("script groups", s.h);
  SumaPathTools(s);
  marca("path tools", s.h);
  if (auto* g = dynamic_cast<const CGrafosRutas*>(m.m_pGrafosRutas)) SumaGrafosRutas(s, *g);
  if (auto* i = dynamic_cast<const MI_Mapa*>(m.m_pMapaInvasion)) SumaMapaInvasion(s, *i);
  SumaPathToolsRutas(s);
  s.Valor(m.m_iContadorAsomaCopilotos), s.Valor(m.m_uRutasRailSinNombre);
  marca("route graphs, invasion map and route path tools", s.h);
  if (const CGestorZonasAlarma* z = m.m_pGestorZonasAlarma) {
    s.Valor(z->m_bInicializado);
    s.Valor(z->m_uTicksDuracion);
    // An alarm zone is handed over as one value, unlike the units and entities, which are taken
    // apart field by field. A member added to TZonaAlarma must therefore be fit to be summed that
    // way.
    SumaLista(s, z->m_lZonas, [](SumaHash& s, const TZonaAlarma& a) { s.Valor(a); });
  }
  marca("alarm zones", s.h);
  SumaZonasMapas(s, m);
  marca("the maps' zones", s.h);
  SumaZonasPerdidasYSalidas(s, m);
  marca("lost zones and exit points", s.h);
  if (auto* g = dynamic_cast<const GestorSonidosLogicos*>(m.m_pSonidosLogicos)) {
    // Active sounds come before pending ones, each list with its own count, so a sound that passes
    // from pending to active changes the sum even if none of its fields do.
    SumaLista(s, *g->GetActivos(), SumaEvento);
    SumaLista(s, g->Pendientes(), SumaEvento);
    // The next id counts as well: two worlds with the same sounds but different counters would
    // number the following sound differently, and the units' lists of heard ids would then part.
    s.Valor(g->GetSiguienteId());
  }
  marca("logical sounds", s.h);
  return s.h;
}

}  // namespace

// Passes a mark that does nothing, so the result equals the last entry that SumaMundoPorPartes
// gives for the same state.
uint64_t SumaMundo(const CMundo& m) {
  return SumaPorPartes(m, [](const char*, uint64_t) {});
}

// Collects each part's name with the running sum after it, in the order of the walk. Entries are
// not sums of single parts: to compare two worlds, go through both lists together and stop at the
// first pair that differs.
std::vector<std::pair<std::string, uint64_t>> SumaMundoPorPartes(const CMundo& m) {
  std::vector<std::pair<std::string, uint64_t>> v;
  SumaPorPartes(m, [&v](const char* sz, uint64_t h) { v.emplace_back(sz, h); });
  return v;
}
