/*
 * Adds nothing to the base dialog: the constructor hands its arguments straight to VUNDialog.
 */
#include "VUNDlgLabel.h"

VUN_IMPLEMENT_CLASS(VUNDlgLabel, VUNKindImplementation, VUNDialog, "VUNNull")

VUNDlgLabel::VUNDlgLabel(VUNDialog* parent, VUNString key, unsigned long long style)
    : VUNDialog(parent, std::move(key), style) {}

VUNDlgLabel::~VUNDlgLabel() = default;
