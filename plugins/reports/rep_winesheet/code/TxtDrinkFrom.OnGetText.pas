procedure TxtDrinkFromOnGetText(var Text: String);
begin
  WindowStart := StrToIntDef(Trim(Text), 0);
end;
