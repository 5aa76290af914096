#pragma once

#include <string_view>

class UserInterface;

// The receive parser's default reader: applies one complete frame document (text terminated by NUL at
// text[size()]) to the model interfaces of the endpoint through the frame message reader, and answers the status.
// Kept apart from the parser so that the parser's framing builds without the frame model.
int ApplyFrameDocument(UserInterface* endpoint, std::string_view text);
