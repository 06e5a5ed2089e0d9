#pragma once
// The casual win rate the difficulty curve asks of level `number` (1-based), 0-1.

double targetCasualWinRate(int number);
