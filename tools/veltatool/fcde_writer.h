#pragma once
// The scenario picture container ("FCDE") made from a colour description and the picture records
// `veltatool cells` writes (.CEL layout: u32 zoom, u32 width, u32 height, u32 spare, the u16 cell
// table, the 3592-byte blocks). `veltatool fcde build` writes it; the tests, fuzz targets and
// benchmarks that stream pictures build theirs with it in process.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace veltatool {

// Pictures of each camera view in the game's view order: vistas[v][n] is picture n of view v.
using FcdeVistas = std::vector<std::vector<std::vector<uint8_t>>>;

// The container's bytes: the 320-byte description, 1..8 views of the same 1..10 pictures each;
// with five views the file holds view 4 first. Empty, with `error` set, for any other input.
std::vector<uint8_t> fcde_container(std::span<const uint8_t> descripcion, const FcdeVistas& vistas, std::string& error);

}  // namespace veltatool
