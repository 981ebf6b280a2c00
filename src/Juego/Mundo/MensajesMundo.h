#pragma once
// The unit messages the world sends (ids of the units' message vocabulary).
// STAND-IN(subsystem 10): the ids the world sends, until the vocabulary exists.
#include <cstdint>

constexpr int32_t MSG_ERES_IMPACTADO = 5;
constexpr int32_t MSG_COLISION_DINAMICA = 37;
constexpr int32_t MSG_REPOSICIONAESCALA = 59;
constexpr int32_t MSG_REPOSICIONAESCALA_EN_VENTANA = 60;
constexpr int32_t MSG_ENROLLATE = 61;
constexpr int32_t MSG_DESENROLLATE = 62;
constexpr int32_t MSG_SET_HERMANO = 67;
