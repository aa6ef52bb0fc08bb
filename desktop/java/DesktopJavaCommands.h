#pragma once

class AutomationDriver;
class DesktopJavaSide;

// Automation commands of the desktop Java side:
//   {"cmd":"java_calls"}  -> {"calls":[{"class":..,"method":..,"signature":..,"args":[..],"found":true}]},
//                            the outbound calls since the last such command (the record is emptied);
//   {"cmd":"java_callback","class":"AdsJniHelper","method":"onRewardAdsClosed","args":[0,""]}
//                         -> calls that native callback as the Java side would.
void registerDesktopJavaCommands(AutomationDriver& driver, DesktopJavaSide& side);
