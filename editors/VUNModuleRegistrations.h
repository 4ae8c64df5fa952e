// What the module keeps from its load-time registrations for its own later use.
#pragma once

class VUNMetaClass;

// The record of the host's check-header class, fetched when the module is loaded; the
// scale-plane command tests its command header against it.
VUNMetaClass* VUNModuleCheckHeaderMetaObject();
