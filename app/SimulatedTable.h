// The run command's table: the player's seat is played through the table screens (taps on their
// own buttons) against the simulated table server, and each trick and each hand's result is printed.
#pragma once

// Plays `hands` hands at the table scene the host has started, fast-forwarding the driven clock;
// answers the process exit status.
int playSimulatedHands(int hands);
