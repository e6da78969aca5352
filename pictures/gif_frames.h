#pragma once

#include <QIODevice>

// The block structure of a GIF file, as far as its first frame, which is the picture a slide
// shows. Qt's reader shows a first frame whose data is cut short as far as its data goes, the
// rest black, without saying so; whether the file holds all of it is seen here. Only the
// lengths of the blocks are followed (GIF's own framing): nothing is decoded.
namespace gif {

enum class FirstFrame {
    Complete, // its data blocks end with the block that ends them
    Cut,      // the file ends first (or a read failed: the device says why)
    Unknown,  // no frame before the end marker, or a block GIF does not have: the decoder decides
};

// Reads `device` from its start.
FirstFrame firstFrame(QIODevice& device);

} // namespace gif
