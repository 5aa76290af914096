// The memory registers.
