#include "VUNDlgLabel.h"

VUN_IMPLEMENT_CLASS(VUNDlgLabel, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgLabel::VUNDlgLabel(VUNDialog* parent, const VUNString& key, unsigned long long style)
    : VUNDialog(parent, key, style) {}

VUNDlgLabel::~VUNDlgLabel() = default;
