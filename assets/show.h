// SPDX-License-Identifier: GPL-3.0-or-later
// Showing a sprite as a picture, the two ways the game does it, and an owner
// for a picture that is on the screen for a while.
#pragma once

#include <memory>

class bitmap;
class picture;

// A picture of b with its top left corner at (x, y), or null when b was
// never loaded or there is no memory for the picture: for what a screen can
// go on without (a mark, the pass button, a face of the opening).
picture* show_if_loaded(bitmap* b, int x, int y);

// A picture of b at (x, y) that the game cannot go on without: no memory for
// it ends the program with the memory report (check_alloc). A bitmap never
// loaded gives a picture that shows nothing.
picture* show_required(bitmap* b, int x, int y);

// Holds a shown picture and takes it off the screen (del) when reset or
// gone out of scope.
struct del_picture {
    void operator()(picture* p) const;
};
using owned_picture = std::unique_ptr<picture, del_picture>;
