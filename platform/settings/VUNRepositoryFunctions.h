// The kernel's functions over its settings repositories. Initialize with mode 0 (an
// editor opens) starts from a committed state; mode 2 resets to the administrator values.
// Commit moves the rollback point, Save commits and writes the file, Rollback returns to
// the last commit or save.
#pragma once

#include "VUNList.h"
#include "VUNTypes.h"

class VUNSettingRepository;

// The options pages that show visualization settings: the Page column of the attribute
// table (VUNVisualizationAttributes.def).
enum class VUNSettingPage { NoPage, Performance, Navigation, Visualization };

HRESULT VUNInitializeVisualizationRepository(int mode);
// Mode 2 resets only the attributes whose Page is `page`; other modes are as above.
HRESULT VUNInitializeVisualizationRepository(int mode, VUNSettingPage page);
HRESULT VUNCommitVisualizationRepository();
HRESULT VUNSaveVisualizationRepository();
HRESULT VUNRollbackVisualizationRepository();

HRESULT VUNInitializeLinetypeRepository(int mode);
HRESULT VUNCommitLinetypeRepository();
HRESULT VUNSaveLinetypeRepository();
HRESULT VUNRollbackLinetypeRepository();

HRESULT VUNInitializeThicknessRepository(int mode);
HRESULT VUNCommitThicknessRepository();
HRESULT VUNSaveThicknessRepository();
HRESULT VUNRollbackThicknessRepository();

// `daemons` names the VR daemons whose automatic start settings take part (may be null).
HRESULT VUNInitializeVirtualRepository(int mode, const VUNListValVUNString* daemons);
HRESULT VUNCommitVirtualRepository();
HRESULT VUNSaveVirtualRepository();
HRESULT VUNRollbackVirtualRepository();

HRESULT VUNInitializeClusterRepository(int mode);
HRESULT VUNCommitClusterRepository();
HRESULT VUNSaveClusterRepository();
HRESULT VUNRollbackClusterRepository();

HRESULT VUNInitializeVRCommandsRepository(int mode);
HRESULT VUNCommitVRCommandsRepository();
HRESULT VUNSaveVRCommandsRepository();
HRESULT VUNRollbackVRCommandsRepository();
HRESULT VUNResetToAdminValuesVRCommandsRepository();

HRESULT VUNInitializeVrmlRepository(int mode);
HRESULT VUNCommitVrmlRepository();
HRESULT VUNSaveVrmlRepository();
HRESULT VUNRollbackVrmlRepository();

VUNSettingRepository* VUNGetVisualizationRepository();
VUNSettingRepository* VUNGetLinetypeRepository();
VUNSettingRepository* VUNGetThicknessRepository();
