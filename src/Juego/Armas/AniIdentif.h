#pragma once
// Soldier animation identities: what an animation file says of its soldier (figure, weapon kind,
// side, uniform, snow), the file of an identity, the uniform macros, and the weapon table that
// maps a unit and a weapon kind to the weapon item's type and its inventory macro; and the
// creation of that weapon item in the soldier's container.
#include <cstdint>

class CBicho;

struct TAniIdentif {
  int32_t iTipoPersonaje;
  int32_t iTipoArma;
  int32_t iBando;
  int32_t iTipoUniforme;  // 0..16, 17 none
  int32_t iNieve;
};

TAniIdentif& AniIdentif_Limpia(TAniIdentif& id);
bool AniIdentif_EsValida(const TAniIdentif& id);
void AniIdentif_SetArma(TAniIdentif& id, int32_t iTipoArma);
bool AniIdentif_Iguales(const TAniIdentif& a, const TAniIdentif& b);
// The German table, then (only when the name is not there) the allied one; case is ignored.
bool AniIdentif_Busca(TAniIdentif& id, const char* szFichero);
// Null when no row matches (a neutral identity of a weapon has none).
const char* AniIdentif_GetNombre(const TAniIdentif& id);
bool AniIdentif_GetStringUniforme(char* pBuffer, int32_t iLong, const char* szFichero);
int32_t AniIdentif_GetTipoArma(const char* szFichero);

struct TFilaArmaAni {
  uint32_t uClave;
  int32_t iTipoObjeto;
  int32_t iTipoArma;
  const char* szMacro;
};
// The unit's key: (2 for InfoEspecial type 29, else 1) | (8 German, 4 allied, 0x20000000 other).
uint32_t AniIdentif_ClaveBicho(const CBicho* pBicho);
const TFilaArmaAni* AniIdentif_BuscaArma(uint32_t uClave, int32_t iTipoArma);
// False when a row was found (its macro written), true otherwise.
bool AniIdentif_GetMacroArma(const CBicho* pBicho, int32_t iTipoArma, const char** pszMacro);
bool AniIdentif_GetTipoObjetoArma(const CBicho* pBicho, int32_t iTipoArma, int32_t* piTipo);
int32_t AniIdentif_GetTipoObjetoArmaDeAni(const CBicho* pBicho, const char* szFichero);
int32_t AniIdentif_GetTipoArmaDeObjeto(const CBicho* pBicho, int32_t iTipoObjeto);
// The weapon item made from its inventory macro at the unit's place, in the unit's container.
// 0 on success, 1 on failure (nothing stays in the world).
int32_t AniIdentif_CreaArma(CBicho* pBicho, int32_t iTipoArma, CBicho** ppNuevo);
// True (failure) when the name is in neither table or the creation failed.
bool AniIdentif_CreaArmaDeAni(CBicho* pBicho, const char* szFichero, bool* pbTieneArma);
