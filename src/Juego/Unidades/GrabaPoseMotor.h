#pragma once
// The 36-byte motion record the vehicle motors save: raw 20 (angle, angular speed, x, y, z), the
// sector, raw 12 (reserved word, vx, vy). 0 ok, 1 failed.
#include <cstdint>

class CStreamGrabacarga;
struct TPoseMotor;

int32_t GrabaCargaPoseMotor(bool bGraba, TPoseMotor* pPose, CStreamGrabacarga* pStream);
