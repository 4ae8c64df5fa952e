/*
 * Gives editor factories a class record of the code-extension kind, based on
 * VUNExtensionAdapter's.
 */
#include "VUNEditorFactory.h"

VUN_IMPLEMENT_CLASS(VUNEditorFactory, VUNKindCodeExtension, VUNExtensionAdapter, "VUNNull")

VUNEditorFactory::VUNEditorFactory() = default;
VUNEditorFactory::~VUNEditorFactory() = default;
