// The height slider and its template.
#include "EditorMisiones/DialogoDeslizadorAltura.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {
// The clamp comes before the cast because converting a float beyond the range of int32_t is
// undefined. The limit of 1.0e9 also leaves room to add or subtract kMedioRango without overflow.
// The cast drops the fraction towards zero: 12.7 gives 12 and -12.7 gives -12.
int32_t TruncaAltura(float f) { return static_cast<int32_t>(std::clamp(f, -1.0e9f, 1.0e9f)); }
}  // namespace

HeightSliderDialog::HeightSliderDialog(CEditorDlg* pDueno, const TVector3& vPos, const char* szEscenario)
    : CEditorDlg("IDD_VSLIDER", nullptr, nullptr), m_pDueno(pDueno) {
  // Starts from the template's range, so that the limits still match the bar if the constructor
  // returns early for want of a sector.
  if (const TControlDialogo* c = GetItem(ID_BARRA)) m_iMinimo = c->iMin, m_iMaximo = c->iMax;
  // The bar holds the keyboard focus from the start, as a dialog's first control does.
  SetControlFoco(ID_BARRA);
  const char* szNombre = szEscenario && szEscenario[0] ? szEscenario : g_pMissionEditor ? g_pMissionEditor->GetCurrentScenario() : "";
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szNombre) : nullptr;
  const CSector* pSector = pMapa ? pMapa->GetSector(vPos.x, vPos.y, vPos.z) : nullptr;
  if (!pSector) return;
  const float h = pSector->GetAltura(vPos.x, vPos.y);
  m_iMinimo = TruncaAltura(h) - kMedioRango;
  m_iMaximo = TruncaAltura(h) + kMedioRango;
  SetSliderRange(ID_BARRA, m_iMinimo, m_iMaximo);
  // Positions run downwards, so a greater height is a smaller position. With the floor at 100 and
  // z at 150 the range is -300 to 500 and the position 500 - 50 - 400 = 50; Height() turns it back
  // into |500 - 50| - 300 = 150. A z more than 400 units from the floor gives a position outside
  // the range.
  SetSliderPos(ID_BARRA, m_iMaximo - TruncaAltura(vPos.z - h) - kMedioRango);
}

HeightSliderDialog* HeightSliderDialog::OpenBeside(CEditorDlg& dueno, int32_t iPosicion, int32_t iEscenario, int32_t iBoton) {
  if (!BuscaPlantillaDialogo("IDD_VSLIDER")) return nullptr;
  float v[3] = {0, 0, 0};
  dueno.ReadVector(iPosicion, v);
  char szEscenario[TAM_ESCENARIO] = {};
  if (iEscenario != 0) dueno.GetText(iEscenario, szEscenario, sizeof(szEscenario));
  auto* d = new HeightSliderDialog(&dueno, {v[0], v[1], v[2]}, szEscenario);
  // The vertical offset is that of the top edge, so the height is taken off to place the bottom:
  // with a height of 160 it is 15 - 160 = -145.
  d->ColocaJuntoAControl(dueno, iBoton, kDesplX, kDesplAbajo - d->GetAlto());
  OpenOver(d);
  return d;
}

// Mirrors the position within the range: the minimum position gives the maximum height, and the
// other way round.
int32_t HeightSliderDialog::Height() { return std::abs(m_iMaximo - GetSliderPos(ID_BARRA)) + m_iMinimo; }

// Any notification of the bar but the loss of focus counts as a move. Once OnClose has cleared the
// owner, late notifications are dropped.
int32_t HeightSliderDialog::OnNotify(uintptr_t, int32_t iId, int32_t iCodigo) {
  if (iId != ID_BARRA || !m_pDueno) return 0;
  if (iCodigo == NM_KILLFOCUS) m_pDueno->OnCommand(0, CMD_SIN_FOCO, 0);
  else m_pDueno->OnCommand(0, CMD_ALTURA, Height());
  return 1;
}

// The window goes: the owner hears it once, while it still exists (it may be the one ending us).
void HeightSliderDialog::OnClose() {
  // The owner is cleared before it is called, so that nothing it does in answer can reach it again
  // through this slider, and a second OnClose does not repeat the message.
  if (CEditorDlg* pDueno = std::exchange(m_pDueno, nullptr)) pDueno->OnCommand(0, CMD_DESTRUIDO, 0);
  CEditorDlg::OnClose();
}

int32_t HeightSliderDialog::DrawOverlay() {
  if (!m_pDueno || !m_pContext) return 0;
  // The owner draws through the view this call was given.
  return m_pDueno->DrawEntry(*m_pContext, GetCurrentView(), m_iCameraNumber, m_iScenarioShown);
}

void RegistraPlantillaDeslizadorAltura() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.iAncho = 36;
  p.iAlto = 160;
  // The bar fills the window but for a margin of 4: 4 + 28 + 4 = 36 across and 4 + 152 + 4 = 160
  // down.
  p.controles = {{HeightSliderDialog::ID_BARRA, T::barra, "", {4, 4, 28, 152}, EST_VERTICAL}};
  RegistraPlantillaDialogo("IDD_VSLIDER", std::move(p));
}
