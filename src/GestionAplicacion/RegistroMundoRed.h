#pragma once
// The world's part of the network driver's per-tick debug record: the units the settings choose
// with their debug lists, the one-line summary of every unit, and the whole state (mission logic,
// entities, light foci, script groups) when the record asks for it.
class CMundo;
class GARed;

void RegistraMundoRed(GARed& red, const CMundo& mundo, bool bSacarToda);
