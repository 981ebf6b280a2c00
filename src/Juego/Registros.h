#pragma once
// Start-up tables of the world's subsystems, filled once before anything uses them.
// STAND-IN(subsystem 10): the registries are empty until the unit classes exist.

// The create-by-name class registries; right after the MSB document manager exists.
void InicializaRegistros();
