#pragma once

class QWidget;

namespace quvex {

/// Shows this computer's name and device id, which an administrator needs to register the device.
void showDeviceDialog(QWidget *owner);

} // namespace quvex
