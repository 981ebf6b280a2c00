#pragma once
// The game view as the map editors see it: the view the editor last drew and the mission's sector
// maps behind their environment interfaces, the dialog's drawing operations behind their canvas,
// and the cursor the editor window stored before an event.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/GrafoCurvas.h"

class CMapaSectores;

class EntornoVista : public EntornoCurvas {
 public:
  // The map the 2D sector look-ups search (null: they find nothing).
  explicit EntornoVista(const CMapaSectores* pMapa = nullptr) : m_pMapa(pMapa) {}
  TPunto2F AVisor(const TVector3& p) const override;
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override;
  bool Suelo(int32_t iEscenario, const TVector3& p, float& fAltura) const override;
  const CSector* Sector2D(float x, float y) const override;
  const CSector* Sector2DDesde(const TVector2& desde, float x, float y, const CSector* pDesde) const override;
  float AlturaSector(const CSector* pSector, float x, float y) const override;

 private:
  const CMapaSectores* m_pMapa;
};

// The dialog's drawing operations; a unit's zone in the view's camera picture.
class LienzoDialogo final : public LienzoFachadas {
 public:
  explicit LienzoDialogo(CEditorDlg& d) : m_Dlg(d) {}
  void Cuadrado(const TVector3& p, int32_t iTam, uint16_t uColor) override { m_Dlg.DrawSquare(p, iTam, uColor); }
  void Linea(const TVector3& a, const TVector3& b, uint16_t uColor) override { m_Dlg.DrawLine(a, b, uColor); }
  void CuadradoVisor(const TPunto2F& p, int32_t iTam, uint16_t uColor) override { m_Dlg.DrawSquareScreen(p, iTam, uColor); }
  void LineaVisor(const TPunto2F& a, const TPunto2F& b, uint16_t uColor) override { m_Dlg.DrawLineScreen(a, b, uColor); }
  void Texto(const TVector3& p, uint16_t uColor, const char* sz) override { m_Dlg.DrawText(p, uColor, sz); }
  void TextoVisor(const TPunto2F& p, uint16_t uColor, const char* sz) override { m_Dlg.DrawTextScreen(p, uColor, sz); }
  void Circulo(const TVector3& c, float r, float h, uint16_t uColor) override { m_Dlg.DrawCircle(c, r, h, uColor); }
  void PoligonoVisor(std::span<const TPunto2F> p, uint16_t uColor, uint32_t uModo) override {
    m_Dlg.DrawPolygonScreen(p, uColor, uModo);
  }
  void ZonaBicho(const char* szToken, uint16_t uColor) override;

 private:
  CEditorDlg& m_Dlg;
};

// The cursor the editor window stored for the dialog, with the keys held now.
CursorFachadas CursorDe(CEditorDlg& d);
