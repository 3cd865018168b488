#pragma once

struct _MSFactory;

// G.729 for the calls: an encoder and a decoder of the SIP stack's media
// engine over the program's G.729 binding, two 10 ms frames per packet. Once
// they are in a core's media factory the stack can offer and accept "G729".
// Registering twice in the same factory changes nothing.
void RegistrarFiltrosG729(_MSFactory *Fabrica);
