// Inside the platform: the temporary files a file is written under before it
// takes its real name, named in one way by every writer (the whole-file
// writer, the installer's copies), cleared away when a writer was killed, and
// removed when the program is ended by SIGTERM or SIGINT while one is open.
#pragma once

#include <string>

// The start of the names of NAME's temporary files in a folder whose names
// may be nameMax bytes long: ".NAME." and then the six characters mkstemp
// puts there. A name too long for that keeps its start, cut at a character,
// and gets "~" and eight hexadecimal digits of a hash of the whole name
// (".START~1a2b3c4d."), so that any name the folder takes can be written
// and its temporaries are still told apart from another file's.
std::string TemporaryStem(const std::string& name, long nameMax);

// The folder's temporary file name pattern for NAME ("folder/" + stem +
// "XXXXXX"), `folder` ending in '/'; nameMax asked of the folder itself.
std::string TemporaryPattern(const std::string& folder, const std::string& name);

// Whether `entry` is one of the temporaries whose names start with `stem`.
bool IsTemporaryOf(const std::string& entry, const std::string& stem);

// Removes what a writer that was killed left: this user's own plain files in
// the folder that are NAME's temporaries and that no writer holds a lock on
// (flock: a writer locks its temporary while it writes it). Another user's,
// a link, or one being written stay.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name);

// Marks a temporary file being written, so that SIGTERM or SIGINT removes it
// before ending the program (handlers installed on first use, only where the
// program left the signal to end it). The slot to release once the file is
// renamed or removed; -1 when none was free (the file is then not guarded).
int GuardTemporary(const std::string& temporary);
void ReleaseTemporary(int slot);
