#pragma once
// Viewer centring on the selected unit: the choice of camera angles from which a place is seen
// unoccluded. Angles are 32-bit binary angles. Main thread only.
#include <cstdint>
#include <functional>

#include "Utils/ServiciosGrabacarga.h"

// Whether the place is seen from a camera of that rotation and inclination: its sector exists and
// its map's camera-line test finds no occluder.
bool PosVisibleDesde(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion);

// The dramatic viewers' search: 20-degree offsets 0, 0, +20, -20, ..., +160, -160 on the
// inclination, and for each the same on the rotation; the first visible pair is written out.
// Answers the number of pairs tested when one was found, else 0 (nothing written).
int32_t BuscaAngulosVisibles(const std::function<bool(uint32_t, uint32_t)>& fnVisible, uint32_t aRotacion,
                             uint32_t aInclinacion, uint32_t& aRotacionOut, uint32_t& aInclinacionOut);
bool BuscaAngulosVisibles(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion, uint32_t& aRotacionOut,
                          uint32_t& aInclinacionOut);
