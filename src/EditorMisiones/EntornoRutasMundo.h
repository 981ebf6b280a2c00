#pragma once
// The route and map editors' view of the running mission: its scenarios, sector maps, door units
// and water, the game view of the dialog's last drawing, and the dialog's message boxes.
#include "EditorMisiones/RutasModelo.h"

class CEditorDlg;

class EntornoRutasMundo final : public EntornoRutas {
 public:
  explicit EntornoRutasMundo(CEditorDlg& d) : m_Dlg(d) {}
  int32_t IndiceEscenario(const char* szNombre) const override;
  const char* NombreEscenario(int32_t i) const override;
  bool TieneMapa(int32_t iEscenario) const override;
  bool Sector(int32_t iEscenario, const TVector3& p, InfoSectorRuta& s) const override;
  bool SectorAcuatico(int32_t iEscenario, float x, float y, InfoSectorRuta& s) const override;
  int32_t SalidaBuceo(int32_t iEscenario) const override;
  float Superficie(int32_t iEscenario, const TVector3& p) const override;
  bool Puerta(const char* szToken, PuertaRuta& p) const override;
  std::vector<PuertaRuta> Puertas(int32_t iEscenario) const override;
  TPunto2F AVisor(const TVector3& p) const override;
  TVector3 PantallaAMundo(const TPunto2F& s, float z) const override;
  void VeA(const char* szEscenario, const TVector3& p) override;
  bool Confirma(const char* szTexto) override;
  void Error(const char* szTexto) override;

 private:
  CEditorDlg& m_Dlg;
};

class CSector;
// What a sector says of a point, for the cursor's sector too.
InfoSectorRuta InfoDeSector(const CSector* s, const TVector3& p);
