#pragma once

#include "middleware/comp/rf_file_transfer.h"
#include "shell/session/data_module.h"

namespace quvex {

/// The server's file area, on the data module's connection.
class RemoteFiles : public TRFFileTransfer
{
public:
    RemoteFiles()
    {
        setObjectName("RFFileTransfer1");
        Connection = &DM().RFConnection();
    }
};

} // namespace quvex
