#pragma once

class MainWindow;

// Gives the window's operation buttons and list menu items the engine's operations.
void ConnectOperations(MainWindow& window);
