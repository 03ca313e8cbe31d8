#include "navigation/address_box.hpp"

#include <gtkmm/entry.h>

#include "forms/style_class.hpp"

namespace zvr {

AddressBox::AddressBox() : cboAddress(/*has_entry=*/true) {
  forms::AddStyleClass(cboAddress, "zvr-address");
  cboAddress.get_entry()->set_text("Combo1");
  cboAddress.signal_changed().connect([this] { OnChanged(); });
  cboAddress.get_entry()->signal_activate().connect([this] { Submitted.emit(); });
}

std::string AddressBox::Text() const { return cboAddress.get_entry()->get_text(); }

void AddressBox::SetText(const std::string& text) { cboAddress.get_entry()->set_text(text); }

void AddressBox::ShowFirstAddress(const std::string& address) {
  SetText(address);
  // The field may hold less than was given (GTK keeps at most 64 KB): list what it shows.
  const std::string shown = Text();
  cboAddress.append(shown);
  history_.push_back(shown);
}

void AddressBox::UpdateHistory(const std::function<std::string()>& location_url) {
  zvr::UpdateHistory(*this, location_url, SuppressNavigate);
}

void AddressBox::OnChanged() {
  // A pick from the list (by the user or by the history update) counts as a submission.
  if (cboAddress.get_active_row_number() >= 0) Submitted.emit();
}

int AddressBox::Count() const { return int(history_.size()); }
std::string AddressBox::At(int position) const { return history_.at(position); }

void AddressBox::RemoveAt(int position) {
  history_.erase(history_.begin() + position);
  cboAddress.remove_text(position);
}

void AddressBox::InsertAt(int position, const std::string& address) {
  history_.insert(history_.begin() + position, address);
  cboAddress.insert(position, address);
}

void AddressBox::Select(int position) {
  cboAddress.set_active(position);
  // Let go of the row again (the text stays), so that picking this same entry from the list
  // later is a change the box reports, and navigates.
  cboAddress.set_active(-1);
}

}  // namespace zvr
