#pragma once

// Integer status returned by every operation: 0 success, negative failure.
enum tag_eSysErrors : int {
    SYS_OK = 0,
    SYS_SECTION_CURRENT_CREATE = -1998, // create-and-select found the section already current
    SYS_SECTION_CURRENT = -1999,        // select found the section already current
    SYS_ALREADY_PRESENT = -2000,
    SYS_UNSELECT_MISMATCH = -2499,
    SYS_LINK_CLOSED = -5998,
    SYS_SOCKET_NOT_OPEN = -6000,
    SYS_XML_PARSE = -7993,
    SYS_UNLOCK_FAILED = -7998,
    SYS_LOCK_FAILED = -7999,
    SYS_NO_MEMORY = -8000,
    SYS_BAD_OPTION = -8999,
    SYS_CMD_UNKNOWN = -9000,
    SYS_NULL_ARGUMENT = -9984,
    SYS_HELP_ABORTED = -9985,
    SYS_TABLE_FULL = -9987,
    SYS_MISSING_IF = -9989,
    SYS_TIMEOUT = -9995,
    SYS_WRONG_TYPE = -9998,
    SYS_RANGE = -9994,
    SYS_NOT_FOUND = -9993,
    SYS_FAILURE = -9999,
};
