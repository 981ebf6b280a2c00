#pragma once
// The squad's command keys: each face type (1 COMANDO .. 8 RATERO) with the key that selects it,
// its squad-member name and its face element, and the lookups between them. The ally
// sub-interfaces are kept in the order of these keys.
#include <cstdint>

inline constexpr int32_t NUM_TIPOS_CARA = 8;
// The face shown for a dead ally (the "undefined" face).
inline constexpr int32_t TIPO_CARA_INDEFINIDA = 9;

// 0 when the key selects nobody.
int32_t TipoCaraDeTecla(char cTecla);
// Null when the key selects nobody, or the type is outside 1..8.
const char* NombreDeTecla(char cTecla);
const char* NombreDeTipoCara(int32_t iTipoCara);
// The face element (CARACOMANDO 92 .. CARARATERO 99); 0 outside 1..8.
int32_t ElementoDeTipoCara(int32_t iTipoCara);
// The face type of a face element; 0 for another element.
int32_t TipoCaraDeElemento(int32_t iElemento);
// By squad-member name (without regard to case); 0 / '\0' when the name is not in the table.
int32_t TipoCaraDeNombre(const char* szNombre);
char TeclaDeNombre(const char* szNombre);
// Whether a goes before b in key order; a name without key logs an error and goes last.
bool VaAntesPorTecla(const char* a, const char* b);
