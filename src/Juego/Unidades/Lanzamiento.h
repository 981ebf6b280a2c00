#pragma once
// The record a thrower hands to the thrown object with MSG_TE_LANZO: who throws it and where to.
class CBicho;
class CSector;

struct TLanzamiento {
  CBicho* pLanzador;
  float x, y, z;
  CSector* pSector;
};
