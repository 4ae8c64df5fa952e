#include "VUNSettingsPropagation.h"

// Placeholder bodies until the viewer updates land.
HRESULT VUNUpdateVisuFromSettings(VUNListValVUNUnicodeString&) { return S_OK; }
HRESULT VUNUpdateVisualizationFromSettings(VUNListValVUNUnicodeString&) { return S_OK; }
HRESULT VUNUpdatePerformanceFromSettings(VUNListValVUNUnicodeString&) { return S_OK; }
HRESULT VUNUpdateNavigationFromSettings(VUNListValVUNUnicodeString&) { return S_OK; }
HRESULT VUNUpdateColorsFromSettings(VUNListValVUNUnicodeString&) { return S_OK; }
HRESULT VUNUpdateAccuracyFromSettings(VUNListValVUNUnicodeString&) { return S_OK; }
