/*
 * Gets the JavaVM from the JNI environment SDL gives the calling thread; a missing environment or
 * failed lookup yields nullptr.
 */
#include "platform/sdl/sdl_java_vm.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif

namespace platform {

void* SdlJavaVm() {
#ifdef __ANDROID__
    JNIEnv* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    JavaVM* javaVm = nullptr;
    if (env && env->GetJavaVM(&javaVm) == JNI_OK) return javaVm;
#endif
    return nullptr;
}

}  // namespace platform
