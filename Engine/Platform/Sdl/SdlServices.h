#pragma once

namespace Engine {

/// Hands the device services their SDL back-ends: haptics rumble the first connected game controller (its
/// subsystem started on the first rumble, so a run that never vibrates never scans for controllers), and, when
/// `openLinks`, links go to SDL's URL opener. Removing puts the recording-only services back.
void InstallSdlServices(bool openLinks);
void RemoveSdlServices();

} // namespace Engine
