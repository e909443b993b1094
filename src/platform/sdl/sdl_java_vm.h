// The Java VM of an Android application, for the plug-in bridge (a JavaVM*); nullptr where the
// program is no Android application. SDL's main thread is a Java thread, so classes found
// through it are the application's.
#pragma once

namespace platform {

void* SdlJavaVm();

}  // namespace platform
