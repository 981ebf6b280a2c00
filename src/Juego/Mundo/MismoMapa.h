#pragma once
// Whether two places lie on one sector map, and their squared distance. Places that cannot be
// compared (a sector missing, different sector maps) are the far value 1e8 apart.
#include "Utils/ServiciosGrabacarga.h"

class CSector;

constexpr float DISTANCIA_LEJANA = 1e8f;

bool MismoMapaSectores(const CSector* a, const CSector* b);
bool MismoMapaPos(const TDescriptorPos& a, const TDescriptorPos& b);
float DistanciaCuadradoPos(const TDescriptorPos& a, const TDescriptorPos& b);
