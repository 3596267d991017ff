// The .docx archive (libzip, which pulls in the crypto library) and GIF pictures (giflib) are needed only
// by those exports. The functions the export writers call are defined here and reach the libraries,
// opened on first use; without a library each answers the failure its own library would give, so the
// writers report the export as failed in their usual words.
#include "Vek4.Platform.LazyLibrary.h"

#include <gif_lib.h>
#include <zip.h>

namespace {

// Each entry becomes a member of TZipApi with the library's own name. A wrapper added below needs
// its entry here, because it reaches the library through that member.
#define VEK_ZIP_FUNCTIONS(X)                                                                                 \
    X(zip_close)                                                                                             \
    X(zip_discard)                                                                                           \
    X(zip_error_fini)                                                                                        \
    X(zip_error_init)                                                                                        \
    X(zip_file_add)                                                                                          \
    X(zip_open_from_source)                                                                                  \
    X(zip_set_file_compression)                                                                              \
    X(zip_source_buffer)                                                                                     \
    X(zip_source_buffer_create)                                                                              \
    X(zip_source_close)                                                                                      \
    X(zip_source_free)                                                                                       \
    X(zip_source_keep)                                                                                       \
    X(zip_source_open)                                                                                       \
    X(zip_source_read)                                                                                       \
    X(zip_source_seek)                                                                                       \
    X(zip_source_tell)

// The same arrangement for giflib, feeding TGifApi.
#define VEK_GIF_FUNCTIONS(X)                                                                                 \
    X(EGifCloseFile)                                                                                         \
    X(EGifOpen)                                                                                              \
    X(EGifPutImageDesc)                                                                                      \
    X(EGifPutLine)                                                                                           \
    X(EGifPutScreenDesc)                                                                                     \
    X(GifFreeMapObject)                                                                                      \
    X(GifMakeMapObject)

// The two tables are separate, so a missing libzip does not stop GIF export, nor a missing giflib
// the archive.
VEK_LAZY_LIBRARY(TZipApi, ZipApiOrNull, VEK_ZIP_FUNCTIONS, "libzip.so.4", "libzip.so")
VEK_LAZY_LIBRARY(TGifApi, GifApiOrNull, VEK_GIF_FUNCTIONS, "libgif.so.7", "libgif.so")

} // namespace

// Objects reach the functions below only once a library made them, so past the first call of each
// family the library is there.
#define VEK_ZIP(Name, ...) ZipApiOrNull()->Name(__VA_ARGS__)
// The name after the arrow is a member of the table, not the wrapper of the same name, so a
// wrapper does not call itself.
#define VEK_GIF(Name, ...) GifApiOrNull()->Name(__VA_ARGS__)

extern "C" {

// Without the library the error is filled in by hand as "no error": no system code and no text, so
// reading it later is well defined.
void zip_error_init(zip_error_t *AError) {
    if (const TZipApi *Api = ZipApiOrNull()) return Api->zip_error_init(AError);
    *AError = zip_error_t{ZIP_ER_OK, 0, nullptr};
}

// An error filled in without the library holds no allocated text, so there is nothing to release.
void zip_error_fini(zip_error_t *AError) {
    if (const TZipApi *Api = ZipApiOrNull()) Api->zip_error_fini(AError);
}

// A null result must stop the caller, because the wrappers that take a source go through VEK_ZIP,
// which does not check for the library.
zip_source_t *zip_source_buffer_create(const void *AData, zip_uint64_t ALength, int AFreeWhenDone,
                                       zip_error_t *AError) {
    const TZipApi *Api = ZipApiOrNull();
    if (Api == nullptr) {
        // AError may be null; the null return is then the sole sign of failure.
        if (AError) AError->zip_err = ZIP_ER_INTERNAL;
        return nullptr;
    }
    return Api->zip_source_buffer_create(AData, ALength, AFreeWhenDone, AError);
}

// On success the archive takes over the caller's reference to ASource; on failure the caller still
// has to free it.
zip_t *zip_open_from_source(zip_source_t *ASource, int AFlags, zip_error_t *AError) {
    return VEK_ZIP(zip_open_from_source, ASource, AFlags, AError);
}

// When this fails the archive stays open, and the caller still has to give it to zip_discard.
int zip_close(zip_t *AZip) {
    return VEK_ZIP(zip_close, AZip);
}

// Frees the archive without writing its changes; not to be called after a successful zip_close,
// which has freed it already.
void zip_discard(zip_t *AZip) {
    VEK_ZIP(zip_discard, AZip);
}

// Returns the new entry's index, or -1. On success the archive owns ASource; on failure the caller
// must free it.
zip_int64_t zip_file_add(zip_t *AZip, const char *AName, zip_source_t *ASource, zip_flags_t AFlags) {
    return VEK_ZIP(zip_file_add, AZip, AName, ASource, AFlags);
}

// AIndex is the value zip_file_add returned, so a -1 from there has to be caught before this call.
int zip_set_file_compression(zip_t *AZip, zip_uint64_t AIndex, zip_int32_t AMethod, zip_uint32_t ALevel) {
    return VEK_ZIP(zip_set_file_compression, AZip, AIndex, AMethod, ALevel);
}

// The bytes are not copied here: with AFreeWhenDone 0, AData must stay alive until zip_close has
// read it.
zip_source_t *zip_source_buffer(zip_t *AZip, const void *AData, zip_uint64_t ALength, int AFreeWhenDone) {
    return VEK_ZIP(zip_source_buffer, AZip, AData, ALength, AFreeWhenDone);
}

int zip_source_close(zip_source_t *ASource) {
    return VEK_ZIP(zip_source_close, ASource);
}

void zip_source_free(zip_source_t *ASource) {
    // Freeing nothing is allowed, and needs no library.
    if (ASource) VEK_ZIP(zip_source_free, ASource);
}

// Adds a reference, so that a source given to an archive outlives zip_close and the finished bytes
// can be read back from it. The extra reference needs its own zip_source_free.
void zip_source_keep(zip_source_t *ASource) {
    VEK_ZIP(zip_source_keep, ASource);
}

// Must succeed before the source is read, or before seek and tell are used to measure it;
// zip_source_close ends the access.
int zip_source_open(zip_source_t *ASource) {
    return VEK_ZIP(zip_source_open, ASource);
}

// Returns the number of bytes read, which may be less than ALength, 0 at the end and -1 on error.
zip_int64_t zip_source_read(zip_source_t *ASource, void *AData, zip_uint64_t ALength) {
    return VEK_ZIP(zip_source_read, ASource, AData, ALength);
}

int zip_source_seek(zip_source_t *ASource, zip_int64_t AOffset, int AWhence) {
    return VEK_ZIP(zip_source_seek, ASource, AOffset, AWhence);
}

// After a seek to the end this gives the total size; a seek back to the start is then needed
// before reading.
zip_int64_t zip_source_tell(zip_source_t *ASource) {
    return VEK_ZIP(zip_source_tell, ASource);
}

// Checks for the library itself, since a colour map can be made before any file is open. giflib
// also answers null when the count is not a power of two: 256 is accepted, 200 is not.
ColorMapObject *GifMakeMapObject(int AColourCount, const GifColorType *AColours) {
    const TGifApi *Api = GifApiOrNull();
    return Api ? Api->GifMakeMapObject(AColourCount, AColours) : nullptr;
}

// Null is accepted because GifMakeMapObject gives null without the library or on failure; a
// non-null map proves the library is loaded.
void GifFreeMapObject(ColorMapObject *AMap) {
    if (AMap) VEK_GIF(GifFreeMapObject, AMap);
}

// The encoded bytes leave through AWrite, and AUser is kept in the file object for that callback
// to find its target.
GifFileType *EGifOpen(void *AUser, OutputFunc AWrite, int *AError) {
    const TGifApi *Api = GifApiOrNull();
    if (Api == nullptr) {
        if (AError) *AError = E_GIF_ERR_OPEN_FAILED;
        return nullptr;
    }
    return Api->EGifOpen(AUser, AWrite, AError);
}

// Has to come once, before the first image descriptor; AMap becomes the global colour map.
int EGifPutScreenDesc(GifFileType *AGif, int AWidth, int AHeight, int AColourResolution, int ABackground,
                      const ColorMapObject *AMap) {
    return VEK_GIF(EGifPutScreenDesc, AGif, AWidth, AHeight, AColourResolution, ABackground, AMap);
}

// Starts one picture, whose lines must follow before the next descriptor. A null AMap leaves the
// picture with the global map.
int EGifPutImageDesc(GifFileType *AGif, int ALeft, int ATop, int AWidth, int AHeight, bool bInterlace,
                     const ColorMapObject *AMap) {
    return VEK_GIF(EGifPutImageDesc, AGif, ALeft, ATop, AWidth, AHeight, bInterlace, AMap);
}

// ALine is not const because giflib may mask the pixel values in place.
int EGifPutLine(GifFileType *AGif, GifPixelType *ALine, int ALength) {
    return VEK_GIF(EGifPutLine, AGif, ALine, ALength);
}

// Writes the closing byte and releases AGif, so this is the last call for it.
int EGifCloseFile(GifFileType *AGif, int *AError) {
    return VEK_GIF(EGifCloseFile, AGif, AError);
}

} // extern "C"
