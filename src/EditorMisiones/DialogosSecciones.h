#pragma once
// The templates and the makers of the section and mission-logic dialogs: the scenarios, the
// rules and the rest of the mission logic, the backpack items and ambient sounds, the user
// actions, the props, lamps and shadows.
void RegistraDialogosSecciones();
