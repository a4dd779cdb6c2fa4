// The numbers of the program's resources, shared by daxie.rc and the C++
// code. Plain #defines and an include guard rather than constexpr and
// #pragma once, because windres and rc.exe read this file too.
#ifndef DAXIE_RESOURCE_IDS_H
#define DAXIE_RESOURCE_IDS_H

// The lowest icon number, so that Explorer shows it as the program's icon.
#define IDI_DAXIE 1
#define IDC_HAND_POINTER 2

#endif
