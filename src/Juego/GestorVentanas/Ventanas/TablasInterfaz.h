#pragma once
// The in-game interface's tables that the interface elements read: element kinds (the ELEM
// token's index), groups (the GRUPO token's index) and the help text of an element kind.
#include <cstdint>

// Kinds 1..138; 0 is the empty token and means none.
inline constexpr int32_t NUM_TIPOS_ELEMENTO = 139;
enum : int32_t {
  ELEM_NINGUNO = 0,
  ELEM_MOCHILA = 81,
  ELEM_MOCHILA_CHUSMA = 82,
  ELEM_OJO = 84,
  ELEM_CAMARA = 85,
  ELEM_MAPA = 86,
  ELEM_CUADERNO = 90,
  ELEM_GESTORCARAS = 91,
  ELEM_CARACOMANDO = 92,
  ELEM_LIBRETA = 101,
  ELEM_SCROLLCARASIZDA = 115,
  ELEM_SCROLLCARASDCHA = 116,
  ELEM_BARRA_VIDA = 121,
  ELEM_CARASELECCIONADA = 122,
  ELEM_CARASINDEFINIR = 124,
  ELEM_PLAYBATCHGLOBAL = 132,
};

enum : int32_t {
  GRUPO_NINGUNO = 0,
  GRUPO_CARAS = 1,
  GRUPO_BARRA = 2,
  GRUPO_MOCHILA = 3,
  GRUPO_PRINCIPAL = 4,
  GRUPO_GLOBAL = 5,
};

// The kind of a token (without regard to case); 0 and a logged error for an unknown one.
int32_t IdElementoDeToken(const char* szToken);
// The token of a kind 1..138, "Desconocido" otherwise.
const char* NombreElemento(int32_t iTipo);
// The group of a token (without regard to case); 0 and a logged error for an unknown one.
int32_t IdGrupoDeToken(const char* szToken);
// The help text (a manual page name) of an element kind; null when it has none.
const char* TextoAyudaElemento(int32_t iTipo);
