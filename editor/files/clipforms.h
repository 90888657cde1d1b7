#pragma once

#include <string>
#include <string_view>

#include "document/clip.h"

// The two forms a clip takes on the system clipboard: the records exactly, for this build of
// the editor, and the game's own mission-file text, which any editor can read back (and a
// person can read).

// The media type of the exact form.
inline constexpr const char* ClipMediaType = "application/x-vorka-clip";

std::string ClipBytes(const TClip& clip);
// False when the bytes are not a clip of this build; the clip is then left empty.
bool ClipFromBytes(std::string_view bytes, TClip& clip);

// The clip's unit list, world file and mission file in one text, each file behind a heading
// comment. `source` is the document the clip came from: its world decides the sides, which the
// completion conditions depend on.
std::string ClipText(const TClip& clip, const Document& source);
// Reads a text made by ClipText. Returns the empty text on success, else why it could not be
// read (not a clip, or what the reader stopped at, naming the file and line).
std::string ClipFromText(std::string_view text, TClip& clip);
