// The About box: who wrote Orvella, a request for donations with a picture
// that opens the donation page, and the support address.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

#include <functional>

// The project's own addresses, kept here and nowhere else.
namespace OrvellaContacts {
inline constexpr char SupportEmail[] = "support@orvella.example";
inline constexpr char DonationPage[] = "https://orvella.example/donate";
inline constexpr char Authors[] = "The Orvella Developers";
}  // namespace OrvellaContacts

// A picture that reports clicks.
class ClickablePicture : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override;
};

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  // Hands a web address to the user's browser; its result is not examined.
  using UrlOpenerFunction = std::function<bool(const QUrl&)>;

  explicit TAboutForm(QWidget* Owner = nullptr);

  // Replaces the browser hand-off (tests record the request instead).
  void SetUrlOpener(UrlOpenerFunction Opener) { UrlOpener = std::move(Opener); }

  void ButtonCloseClick();
  void Image1Click();

  QFrame* Panel1;
  QLabel* Label7;
  QLabel* Image2;
  ClickablePicture* Image1;
  QLabel* StaticText2;
  QLabel* StaticText3;
  QLabel* StaticText4;
  QPushButton* ButtonClose;

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  UrlOpenerFunction UrlOpener;
};

// The two pictures, drawn in code at their natural sizes.
QPixmap DrawAuthorsBanner();  // 381 x 57
QPixmap DrawDonateButton();   // 175 x 83

// The one About box of Owner: made on first use, reused, destroyed with Owner.
TAboutForm& AboutFormOf(QWidget* Owner);
