// The stand-in's old place, kept for tests and the app: the stand-in is host/fake/Host.h. System
// code reaches the host through host/HostObjects.h; the layering check refuses this header there.
#pragma once

#include "host/fake/Host.h"
