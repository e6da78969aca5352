#pragma once

// Screen readers see the forms' own controls as what they are: a label as text with its caption
// as name (a label that acts when clicked as a link), a picture as a graphic named by what it
// shows. Buttons are Qt's own. Installs itself once; called by the form builder.
void installFormAccessibility();
