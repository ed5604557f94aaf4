// The one way the program writes a file: every price list, every quote sheet
// and every later file a user saves goes through SaveFileWhole, so that a
// save either leaves the whole new file in place or changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace quotexa {

// Makes the bytes the whole content of the file at the path; true only when
// they are all on the disk under that name.
//
// The bytes are complete before anything is touched. They are written to a
// new file beside the target (a hidden name in the same folder, created
// exclusively), every write, the data sync and the close are checked, and
// only then is the new file renamed over the target and the folder synced.
// So on false the target is as it was, byte for byte, and no partial file is
// left behind.
//
// - A new name gets the permissions a new file of the user gets (0666 less
//   the umask); an existing file keeps its permissions and, as far as the
//   system allows, its owner and group. Other hard links to it keep the old
//   bytes.
// - A symbolic link is followed to the file it names, which is replaced; the
//   link stays. A link to a name that does not exist creates that file.
// - Refused (false, nothing touched): a target that exists but is no regular
//   file (a folder, FIFO, socket or device: a PDF written into /dev/full or
//   a printer's device is never what a user means, and a FIFO would hold the
//   window until some reader came), a file the user may not write to, and a
//   folder where no new file can be made (a read-only disk, /proc).
// - Once the rename has happened the result is true even when the folder
//   could not be synced: the target then holds the new bytes whole, and a
//   failure would tell the user that the old file was kept.
bool SaveFileWhole(const std::string& path, std::string_view bytes);

}  // namespace quotexa
