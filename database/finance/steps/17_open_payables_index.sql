CREATE INDEX IX_AP_Account_List_Open ON AP_Account_List (BookDate) WHERE nrcAmt <> 0;
