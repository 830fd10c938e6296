#pragma once
// Pictures of the toolkit's system icons (creator 'macs'): the locked and unlocked padlocks of
// the lock buttons and the folder list, and the stop, note, caution and folder icons. They are
// drawn here, so they look the same whatever icon theme the desktop has.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/toolkit/icons.h"

namespace vantorel::host::gtk {

// A new picture `size` pixels square (the caller owns the reference), or nullptr for an icon
// that is not a system icon.
GdkPixbuf* NewSystemIconPixbuf(pf::IconRef icon, int size);

}  // namespace vantorel::host::gtk
