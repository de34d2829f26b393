#pragma once
// How a running search learns of Cancel and lets the window it runs in breathe.

namespace search {

class TSearchControl {
 public:
  virtual ~TSearchControl() = default;
  // True once the user asked to cancel; polled often, so it must be cheap.
  virtual bool CancelRequested() = 0;
  // Lets the window repaint and take input; called every few hundredths of a second.
  virtual void Yield() {}
};

}  // namespace search
