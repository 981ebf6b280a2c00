#pragma once
// The missions that can be played over the network, read once from "MisionesRed.dat" in
// DATA\MISIONES when the application manager starts. A session carries the index of its mission
// in this list, so every machine must hold the same list in the same order: an entry the file
// gets wrong is kept (in its place) but can never be chosen.
#include <cstdint>
#include <string>
#include <vector>

class CMsb;

class CListaMisionesRed {
 public:
  enum TTipoMision : int32_t { TM_DESCONOCIDA = -1, TM_COOPERATIVO = 0, TM_VERSUS = 1, TM_CANT_TIPOS_MISION = 2 };
  static constexpr const char* FICHERO = "DATA\\MISIONES\\MisionesRed.dat";

  struct TDatosMision {
    std::string sMis;          // MIS: the mission file's name in its folder
    std::string sCampaign;     // CAMPAIGN: the folder under DATA\MISIONES (the availability test's)
    std::string sDirectorio;   // the same folder, as a mission start takes it
    int32_t Tipo = TM_DESCONOCIDA;
    const char* szTitulo = "";  // HTIT's text of the global table, not owned
    bool bDisponible = false;   // the current profile may play it
  };

  // The file through the MSB manager; an unreadable file leaves the list empty. 0, or 1 then.
  int32_t Carga();
  // The same from a document's root (null: an empty list). 0, or 1 for no root.
  int32_t CargaDe(const CMsb* pRaiz);
  void Libera();
  bool EstaCargada() const { return m_bCargada; }

  // Which entries the current profile may play (its mission record of that folder and name).
  void MarcaDisponibles();
  uint32_t GetCantMisiones() const { return static_cast<uint32_t>(m_Misiones.size()); }
  // The entry of that index; null (and an assertion) outside the list.
  const TDatosMision* GetMision(uint32_t nMision) const;
  // "COOPERATIVA" or "VERSUS"; null outside the list or for an unknown type.
  const char* GetNombreTipo(uint32_t nMision) const;

 private:
  bool m_bCargada = false;
  std::vector<TDatosMision> m_Misiones;
};
