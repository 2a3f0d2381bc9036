#pragma once

/* The preview player: plays one media file into a panel of the window, with its sound.
 *
 * A preview goes: InitPreviewWindow, optionally SetEventFuntion and Seek, then Play, which
 * blocks until the file has played to its end or Stop was called; Pause, Seek and Stop may be
 * called meanwhile from any thread, and from inside the panel's callbacks. DestroyPreviewWindow
 * ends the preview's use of the panel. One preview plays at a time: a Play while another runs
 * returns at once. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define PREVIEW_EXPORT __attribute__((visibility("default")))
#else
#define PREVIEW_EXPORT
#endif

/* The panel a preview draws into. The library copies the struct in InitPreviewWindow and calls
 * its functions only on the thread that runs Play, never after DestroyPreviewWindow. */
typedef struct PreviewPanel {
  /* Receives the newest finished picture, as 0xffRRGGBB pixels (the layout of Qt's
   * QImage::Format_RGB32) at the panel's width and height, the picture centred with its aspect
   * ratio kept and black bars around it. `stride` is the length of one row in bytes. The pixels
   * are valid only during the call: copy them. Pictures that arrive while the caller is busy
   * replace each other, so only the newest is handed over. May be null. */
  void (*frame)(void* context, const uint32_t* pixels, int width, int height, int stride);
  /* Called about every 10 ms while Play runs, so a caller that runs Play on its user-interface
   * thread can dispatch that thread's events. May be null. */
  void (*pump)(void* context);
  /* Handed back unchanged as the first argument of frame and pump. */
  void* context;
} PreviewPanel;

/* Starts a preview: `handle` points to a PreviewPanel (or is null, to play without drawing),
 * and pictures are made at width x height pixels. Forgets the Seek, Pause and Stop requests
 * of an earlier preview that no Play has taken up. */
PREVIEW_EXPORT void InitPreviewWindow(void* handle, int32_t width, int32_t height);

/* Sets the function that receives the playback position in seconds from the start of the file
 * while Play runs; it is called on the thread that runs Play, about every 40 ms while the
 * position moves. Null stops the reports. Kept as spelled: see GLOSSARY.md. */
PREVIEW_EXPORT void SetEventFuntion(void (*callback)(double seconds));

/* Moves the playback to `seconds` from the start of the file. Before Play, Play starts there.
 * Pictures and sound from before the move are dropped; a move past the end ends Play. The key
 * picture the move lands on, at or before `seconds`, is shown at once (a seek bar being dragged
 * follows the mouse), then the picture at `seconds` as soon as it is decoded, unless another
 * move came first. A Seek to the second that a move still on its way heads for changes nothing,
 * so repeating it while the bar is dragged does not start that move over. */
PREVIEW_EXPORT void Seek(int32_t seconds);

/* Plays the file at `path` (UTF-8) and returns when it has played to its end or Stop was
 * called. A file that cannot be opened returns at once. */
PREVIEW_EXPORT void Play(const char* path);

/* Halts the playback, picture and sound, or continues it: each call toggles. */
PREVIEW_EXPORT void Pause(void);

/* Ends the running Play soon (within about 100 ms). A Stop before Play has started is kept
 * until that Play, which then returns at once, or until the next InitPreviewWindow. */
PREVIEW_EXPORT void Stop(void);

/* Releases the panel given to InitPreviewWindow: afterwards it is never called again. A call
 * from another thread waits for a frame or pump call in progress to return. Harmless when
 * repeated. */
PREVIEW_EXPORT void DestroyPreviewWindow(void);

#ifdef __cplusplus
}
#endif
