// Libraries the program needs only for some of its work (sound, some export formats) are opened when
// first used instead of being linked: each linked library costs loading and relocation before the
// first window appears, and so do the libraries it pulls in.
//
// A library's functions are listed as an X-macro, X(function) per line, and
//   VEK_LAZY_LIBRARY(TFooApi, FooApiOrNull, VEK_FOO_FUNCTIONS, "libfoo.so.1", "libfoo.so")
// defines the struct TFooApi with one pointer per function, named and typed as the header declares it,
// and FooApiOrNull(), which opens the first of the names that loads on its first call and answers null
// when none does or a function is missing.
#pragma once

#include <dlfcn.h>

#include <initializer_list>

// The first of the names that opens, kept to itself (its symbols do not serve other libraries); null if none.
inline void *LazyLibrary_Open(std::initializer_list<const char *> ANames) {
    for (const char *Name : ANames)
        if (void *Handle = dlopen(Name, RTLD_NOW | RTLD_LOCAL)) return Handle;
    return nullptr;
}

template <class TFunction> bool LazyLibrary_Resolve(void *AHandle, const char *AName, TFunction &ASlot) {
    ASlot = reinterpret_cast<TFunction>(dlsym(AHandle, AName));
    return ASlot != nullptr;
}

#define VEK_LAZY_LIBRARY_MEMBER(Name) decltype(&::Name) Name = nullptr;
#define VEK_LAZY_LIBRARY_RESOLVE(Name) bAll = LazyLibrary_Resolve(AHandle, #Name, AApi.Name) && bAll;

#define VEK_LAZY_LIBRARY(TApi, ApiOrNull, FUNCTIONS, ...)                                                    \
    struct TApi {                                                                                            \
        FUNCTIONS(VEK_LAZY_LIBRARY_MEMBER)                                                                   \
    };                                                                                                       \
    [[maybe_unused]] const TApi *ApiOrNull() {                                                               \
        static const TApi *Api = []() -> const TApi * {                                                      \
            void *AHandle = LazyLibrary_Open({__VA_ARGS__});                                                 \
            if (AHandle == nullptr) return nullptr;                                                          \
            static TApi AApi;                                                                                \
            bool bAll = true;                                                                                \
            FUNCTIONS(VEK_LAZY_LIBRARY_RESOLVE)                                                              \
            return bAll ? &AApi : nullptr;                                                                   \
        }();                                                                                                 \
        return Api;                                                                                          \
    }
